#pragma once
// Keeps a text field's content within what the plan can store: characters the code page can
// hold, at most a number of bytes in that code page (a Chinese character takes two).

#include <QValidator>

namespace fw {

class GbkLengthValidator : public QValidator {
  public:
    GbkLengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
    State validate(QString& input, int& pos) const override;

  private:
    int maxBytes_;
};

}  // namespace fw
