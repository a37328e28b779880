/*
 * Paints each toolbar icon with QPainter in an 18-unit square instead of loading image files.
 * Painters() maps a Command to its drawing function. ToolbarIcon runs that function on transparent
 * pixmaps at device pixel ratios 1 and 2 and gathers both in one QIcon, so no painter sees the
 * scale.
 */
#include "ui/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace fw {
namespace {

// This is the logical edge. A scale-2 pixmap is 36 pixels across, yet its painter still draws in
// coordinates from 0 to 18.
constexpr int kSize = 18;
const QColor kInk(0x2b, 0x4a, 0x6f);
const QColor kPaper(0xfb, 0xfc, 0xfe);
const QColor kAccent(0x2f, 0x80, 0xd1);
const QColor kWarm(0xe0, 0x8a, 0x1e);

using Painter = std::function<void(QPainter&)>;

// The outline jumps diagonally from (11.5, 1.5) to (15, 5), cutting off the top-right corner; the
// two lines below then draw the fold.
void Sheet(QPainter& p) {
    QPainterPath page;
    page.moveTo(4, 1.5);
    page.lineTo(11.5, 1.5);
    page.lineTo(15, 5);
    page.lineTo(15, 16.5);
    page.lineTo(4, 16.5);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 5));
    p.drawLine(QPointF(11.5, 5), QPointF(15, 5));
}

void Folder(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xf3, 0xc9, 0x6b));
    QPainterPath back;
    back.moveTo(1.5, 4);
    back.lineTo(6.5, 4);
    back.lineTo(8, 5.5);
    back.lineTo(15.5, 5.5);
    back.lineTo(15.5, 14.5);
    back.lineTo(1.5, 14.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xf8, 0xdc, 0x92));
    QPainterPath front;
    front.moveTo(1.5, 14.5);
    front.lineTo(4, 8);
    front.lineTo(17, 8);
    front.lineTo(15.5, 14.5);
    front.closeSubpath();
    p.drawPath(front);
}

void Disk(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(2, 2, 14, 14), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(5, 2, 8, 5));
    p.drawRect(QRectF(4.5, 10, 9, 6));
}

// A handheld radio with an arrow: into it (write) or out of it (read).
void Radio(QPainter& p, bool into) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0x4a, 0x55, 0x63));
    p.drawLine(QPointF(12.5, 1), QPointF(12.5, 5));
    p.drawRoundedRect(QRectF(9, 5, 7, 12), 1.5, 1.5);
    p.setBrush(QColor(0x9f, 0xd8, 0x8b));
    p.drawRect(QRectF(10.5, 7, 4, 3));
    p.setPen(QPen(into ? kWarm : kAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // When writing, the shaft runs from x 1 to 7.5 and points at the body, which starts at x 9.
    // When reading, the ends swap, so the arrow points away.
    const qreal tip = into ? 7.5 : 1;
    const qreal tail = into ? 1 : 7.5;
    p.drawLine(QPointF(tail, 11), QPointF(tip, 11));
    // The barbs start 3 units back from the tip toward the tail, and 3 units above and below the
    // shaft. A tip at 7.5 gives barbs from x 4.5; a tip at 1 gives barbs from x 4.
    const qreal back = into ? tip - 3 : tip + 3;
    p.drawLine(QPointF(tip, 11), QPointF(back, 8));
    p.drawLine(QPointF(tip, 11), QPointF(back, 14));
}

void Printer(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5, 1.5, 8, 6));
    p.setBrush(QColor(0x8a, 0x96, 0xa5));
    p.drawRoundedRect(QRectF(1.5, 7, 15, 6.5), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(5, 11, 8, 5.5));
}

void Help(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    // The pen turns white only after the circle is drawn, because drawText colours the glyphs with
    // the pen.
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 15, 15), Qt::AlignCenter, QStringLiteral("?"));
}

const std::map<Command, Painter>& Painters() {
    // Radio needs its direction, so it enters through lambdas that fix the flag. A command missing
    // here, such as None, gets an empty icon.
    static const std::map<Command, Painter> painters = {
        {Command::New, Sheet},
        {Command::Open, Folder},
        {Command::Save, Disk},
        {Command::WriteToRadio, [](QPainter& p) { Radio(p, true); }},
        {Command::ReadFromRadio, [](QPainter& p) { Radio(p, false); }},
        {Command::PrintPreview, Printer},
        {Command::HelpTopics, Help},
    };
    return painters;
}

}  // namespace

QIcon ToolbarIcon(Command command) {
    QIcon icon;
    const auto it = Painters().find(command);
    if (it == Painters().end())
        return icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSize * scale, kSize * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        it->second(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace fw
