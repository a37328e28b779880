/*
 * Accepts text only when all of it converts to GBK within the byte limit, and never returns
 * Intermediate.
 */
#include "ui/gbk_validator.h"

#include "model/gbk.h"

namespace fw {

QValidator::State GbkLengthValidator::validate(QString& input, int&) const {
    const auto bytes = Utf8ToGbk(input.toStdString());
    if (!bytes || static_cast<int>(bytes->size()) > maxBytes_)
        return Invalid;
    return Acceptable;
}

}  // namespace fw
