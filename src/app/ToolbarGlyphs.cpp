/*
 * Draws each tool bar icon by hand onto a transparent 16 × 16 pixmap. Every public function passes
 * a drawing lambda to drawn, which sets up an antialiased painter and wraps the finished pixmap in
 * a QIcon. The lambdas combine a few shared helpers: a white sheet with a dark outline, grey text
 * lines, an accent triangle and an accent bar. Because of this, the page and navigation glyphs
 * share one palette and one geometry.
 */
#include "app/ToolbarGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Accent(16, 84, 60);

// A fresh pixmap is painted on every call. Nothing is cached, so each call to a glyph function
// repaints it.
QIcon drawn(const std::function<void(QPainter &)> &draw) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

// Callers pass rectangles on half pixels, such as 4.5. This centres the 1-pixel pen on a pixel
// column, so the outline stays sharp under antialiasing.
void sheet(QPainter &p, const QRectF &r) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawRect(r);
}

void lines(QPainter &p, qreal left, qreal right, qreal top, int count) {
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // The lines are two pixels apart. For example, top 4 and count 5 put them at y = 4, 6, 8, 10
    // and 12.
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

// The tip sits at mid-height y 8, and the base spans y 3 to 13. A tip left of its base points
// left, as in priorPage (4 against 11). A tip right of its base points right, as in nextPage (12
// against 5).
void triangle(QPainter &p, qreal tipX, qreal baseX) {
    QPainterPath path;
    path.moveTo(tipX, 8);
    path.lineTo(baseX, 3);
    path.lineTo(baseX, 13);
    path.closeSubpath();
    p.fillPath(path, Accent);
}

// A 2-pixel-wide stop bar covering the same rows, 3 to 13, as the triangles' base. It pairs with a
// triangle to make the first and last page glyphs.
void bar(QPainter &p, qreal x) { p.fillRect(QRectF(x, 3, 2, 10), Accent); }

}  // namespace

namespace ToolbarGlyphs {

QIcon printer() {
    return drawn([](QPainter &p) {
        sheet(p, QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(190, 190, 190));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        sheet(p, QRectF(4.5, 10.5, 7, 4));
        p.fillRect(QRectF(11.5, 8, 2, 1.5), Accent);
    });
}

QIcon wholePage() {
    return drawn([](QPainter &p) {
        sheet(p, QRectF(4.5, 1.5, 7, 13));
        lines(p, 6, 10, 4, 5);
    });
}

QIcon pageWidth() {
    return drawn([](QPainter &p) {
        sheet(p, QRectF(1.5, 3.5, 13, 12));
        lines(p, 3, 13, 6, 4);
        p.setPen(QPen(Accent, 1.2));
        p.drawLine(QPointF(2, 1.5), QPointF(14, 1.5));
    });
}

QIcon hundredPercent() {
    return drawn([](QPainter &p) {
        sheet(p, QRectF(1.5, 1.5, 13, 13));
        QFont font = p.font();
        font.setPixelSize(7);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Accent);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, "1:1");
    });
}

QIcon firstPage() {
    return drawn([](QPainter &p) {
        bar(p, 3);
        triangle(p, 5, 12);
    });
}

QIcon priorPage() {
    return drawn([](QPainter &p) { triangle(p, 4, 11); });
}

QIcon nextPage() {
    return drawn([](QPainter &p) { triangle(p, 12, 5); });
}

QIcon lastPage() {
    return drawn([](QPainter &p) {
        triangle(p, 11, 4);
        bar(p, 11);
    });
}

}  // namespace ToolbarGlyphs
