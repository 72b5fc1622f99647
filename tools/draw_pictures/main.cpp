// Draws the lesson's pictures g01.jpg … g17.jpg and the supporter's picture w2.jpg.
//
// Usage: draw_pictures <output folder>
//
// Every picture is drawn with plain QPainter calls so that it can be changed and drawn
// again from this file alone. The player shows a picture at its natural pixel size inside
// a box of a fixed size in twips, cutting off whatever does not fit; each image is
// therefore made a few pixels smaller than its box (twips / 15 - 6).

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

const QColor kPaper(0xFB, 0xFA, 0xF4);
const QColor kInk(0x22, 0x28, 0x30);
const QColor kSoftInk(0x55, 0x5D, 0x68);
const QColor kBlue(0x2B, 0x5C, 0x8A);
const QColor kBlueSoft(0xDC, 0xE8, 0xF4);
const QColor kRed(0xB0, 0x38, 0x30);
const QColor kGreen(0x2A, 0x7A, 0x36);
const QColor kGold(0xC2, 0x9A, 0x3A);
const QColor kRowTint(0xEE, 0xF1, 0xF5);
const QColor kGridLine(0xB8, 0xC0, 0xCA);
const QColor kSilhouette(0x2E, 0x3A, 0x48);

const QString kSansFamily = QStringLiteral("DejaVu Sans");
const QString kMonoFamily = QStringLiteral("DejaVu Sans Mono");

// The picture being drawn, so that a warning can say where a label did not fit.
QString g_picture;
int g_problems = 0;

void warn(const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(g_picture), qPrintable(what));
    ++g_problems;
}

QFont sans(int px, bool bold = false)
{
    QFont f(kSansFamily);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QFont mono(int px, bool bold = false)
{
    QFont f(kMonoFamily);
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// At these pixel sizes an overflowing label would simply be cut off, so a label that is
// too big for its box is drawn a pixel smaller until it fits; one that never fits is
// reported.
void label(QPainter& p, const QRectF& box, const QString& text, QFont font,
           const QColor& colour = kInk, int flags = Qt::AlignCenter)
{
    const QRectF onDevice = p.transform().mapRect(box);
    const QRectF device(0, 0, p.device()->width(), p.device()->height());
    if (!device.adjusted(-0.5, -0.5, 0.5, 0.5).contains(onDevice))
        warn(QStringLiteral("box of \"%1\" leaves the picture").arg(text));
    for (;;) {
        const QRectF need = QFontMetricsF(font).boundingRect(box, flags, text);
        if (need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5)
            break;
        if (font.pixelSize() <= 7) {
            warn(QStringLiteral("\"%1\" does not fit its box").arg(text));
            break;
        }
        font.setPixelSize(font.pixelSize() - 1);
    }
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

void arrowHead(QPainter& p, QPointF from, QPointF tip, const QColor& colour, qreal size)
{
    const QLineF line(from, tip);
    if (line.length() <= 0)
        return;
    const QPointF dir = (tip - from) / line.length();
    const QPointF normal(-dir.y(), dir.x());
    const QPointF base = tip - dir * size;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, base + normal * size * 0.45, base - normal * size * 0.45}));
    p.restore();
}

// A line through the points with a head at the last one.
void arrow(QPainter& p, const QList<QPointF>& points, const QColor& colour = kInk,
           qreal width = 1.5, qreal head = 7)
{
    const QPointF tip = points.last();
    const QPointF before = points[points.size() - 2];
    const QLineF last(before, tip);
    QList<QPointF> line = points;
    if (last.length() > head)
        line.last() = tip - (tip - before) / last.length() * (head * 0.8);
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(line));
    p.restore();
    arrowHead(p, before, tip, colour, head);
}

void doubleArrow(QPainter& p, QPointF a, QPointF b, const QColor& colour = kInk)
{
    const QPointF mid = (a + b) / 2;
    arrow(p, {mid, a}, colour, 1.2, 6);
    arrow(p, {mid, b}, colour, 1.2, 6);
}

void box(QPainter& p, const QRectF& r, const QColor& fill, const QColor& line = kInk,
         qreal radius = 4, qreal width = 1.3)
{
    p.save();
    p.setPen(QPen(line, width));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// A table whose first row is the header. colourOf may pick the colour of a cell's text.
void table(QPainter& p, QPointF topLeft, const QList<qreal>& widths, qreal rowHeight,
           const QList<QStringList>& rows, const QList<QFont>& fonts,
           const std::function<QColor(int, int, const QString&)>& colourOf = {},
           const QList<int>& aligns = {}, bool codeHeader = false)
{
    qreal totalWidth = 0;
    for (qreal w : widths)
        totalWidth += w;
    const QRectF whole(topLeft, QSizeF(totalWidth, rowHeight * rows.size()));
    p.save();
    p.setPen(Qt::NoPen);
    for (int r = 0; r < rows.size(); ++r) {
        const QRectF band(topLeft.x(), topLeft.y() + r * rowHeight, totalWidth, rowHeight);
        p.setBrush(r == 0 ? kBlue : (r % 2 == 0 ? kRowTint : QColor(Qt::white)));
        p.drawRect(band);
    }
    p.setPen(QPen(kGridLine, 1));
    for (int r = 2; r < rows.size(); ++r) {
        const qreal y = topLeft.y() + r * rowHeight;
        p.drawLine(QPointF(whole.left(), y), QPointF(whole.right(), y));
    }
    qreal x = topLeft.x();
    for (int c = 0; c + 1 < widths.size(); ++c) {
        x += widths[c];
        p.drawLine(QPointF(x, whole.top()), QPointF(x, whole.bottom()));
    }
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(whole);
    p.restore();

    for (int r = 0; r < rows.size(); ++r) {
        qreal cx = topLeft.x();
        for (int c = 0; c < widths.size() && c < rows[r].size(); ++c) {
            const QRectF cell(cx + 4, topLeft.y() + r * rowHeight, widths[c] - 8, rowHeight);
            const QString& text = rows[r][c];
            if (r == 0) {
                QFont bold = codeHeader ? fonts[c] : sans(fonts[c].pixelSize());
                bold.setBold(true);
                label(p, cell, text, bold, Qt::white);
            } else {
                const QColor colour = colourOf ? colourOf(r, c, text) : kInk;
                const int align = c < aligns.size() ? aligns[c] : int(Qt::AlignCenter);
                label(p, cell, text, fonts[c], colour, align);
            }
            cx += widths[c];
        }
    }
}

QImage canvas(int twipsWide, int twipsHigh)
{
    QImage image(twipsWide / 15 - 6, twipsHigh / 15 - 6, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

void frame(QPainter& p)
{
    p.save();
    p.setPen(QPen(QColor(0xC4, 0xC9, 0xD0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, p.device()->width() - 1, p.device()->height() - 1));
    p.restore();
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// ---- small drawings used by several pictures ---------------------------------------

// With illustrated set, the left page carries a small picture instead of lines of text.
void openBook(QPainter& p, const QRectF& r, const QColor& cover, bool illustrated = false)
{
    const qreal cx = r.center().x();
    const qreal w = r.width() / 2;
    const qreal top = r.top() + r.height() * 0.08;
    const qreal bottom = r.bottom() - r.height() * 0.1;

    auto page = [&](qreal side, qreal drop) {
        QPainterPath path;
        path.moveTo(cx, top + r.height() * 0.12 + drop);
        path.cubicTo(cx + side * w * 0.35, top + drop, cx + side * w * 0.7, top + drop,
                     cx + side * (w - 2), top + r.height() * 0.06 + drop);
        path.lineTo(cx + side * (w - 2), bottom - r.height() * 0.06 + drop);
        path.cubicTo(cx + side * w * 0.7, bottom - r.height() * 0.14 + drop,
                     cx + side * w * 0.35, bottom - r.height() * 0.14 + drop, cx, bottom + drop);
        path.closeSubpath();
        return path;
    };
    p.save();
    p.setPen(QPen(cover.darker(140), 1));
    p.setBrush(cover);
    QPainterPath back = page(-1, r.height() * 0.08);
    back.addPath(page(1, r.height() * 0.08));
    p.drawPath(back.simplified());
    p.setPen(QPen(kInk, 1.1));
    p.setBrush(Qt::white);
    p.drawPath(page(-1, 0));
    p.drawPath(page(1, 0));
    p.setPen(QPen(QColor(0x9A, 0xA4, 0xB0), 1));
    const int lines = 4;
    for (int i = 0; i < lines; ++i) {
        const qreal y = top + r.height() * (0.22 + 0.14 * i);
        for (qreal side : {-1.0, 1.0}) {
            if (illustrated && side < 0)
                continue;
            QPainterPath l;
            l.moveTo(cx + side * w * 0.15, y + r.height() * 0.04);
            l.quadTo(cx + side * w * 0.45, y - r.height() * 0.02, cx + side * w * 0.8, y);
            p.drawPath(l);
        }
    }
    if (illustrated) {
        // A sun over a tree on a hill.
        const qreal unit = r.height() / 10;
        const QPointF base(cx - w * 0.5, top + r.height() * 0.62);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF2, 0xB2, 0x3C));
        p.drawEllipse(base + QPointF(-unit * 2.2, -unit * 3.4), unit * 1.1, unit * 1.1);
        p.setBrush(QColor(0x7A, 0xB8, 0x6A));
        p.drawEllipse(QRectF(base.x() - unit * 3.6, base.y() - unit * 0.5, unit * 7.2, unit * 2.4));
        p.setBrush(QColor(0x8A, 0x5A, 0x2E));
        p.drawRect(QRectF(base.x() + unit * 0.9, base.y() - unit * 2, unit * 0.6, unit * 2));
        p.setBrush(kGreen);
        p.drawEllipse(base + QPointF(unit * 1.2, -unit * 2.6), unit * 1.3, unit * 1.3);
    }
    p.restore();
}

void monitor(QPainter& p, const QRectF& r)
{
    const qreal standH = r.height() * 0.22;
    const QRectF screen(r.left(), r.top(), r.width(), r.height() - standH);
    p.save();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0x3A, 0x44, 0x50));
    p.drawPolygon(QPolygonF({QPointF(r.center().x() - r.width() * 0.1, screen.bottom()),
                             QPointF(r.center().x() + r.width() * 0.1, screen.bottom()),
                             QPointF(r.center().x() + r.width() * 0.2, r.bottom()),
                             QPointF(r.center().x() - r.width() * 0.2, r.bottom())}));
    p.drawRoundedRect(screen, 3, 3);
    const QRectF glass = screen.adjusted(4, 4, -4, -4);
    QLinearGradient g(glass.topLeft(), glass.bottomRight());
    g.setColorAt(0, QColor(0xD8, 0xEC, 0xFA));
    g.setColorAt(1, QColor(0x9C, 0xC4, 0xE4));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(glass);
    // A few lines of a program on the screen.
    const QList<qreal> lengths = {0.55, 0.35, 0.7, 0.45};
    const QList<QColor> colours = {kBlue, kRed, kInk, kGreen};
    for (int i = 0; i < lengths.size(); ++i) {
        const qreal y = glass.top() + glass.height() * (0.2 + 0.2 * i);
        const qreal indent = (i == 1 || i == 2) ? glass.width() * 0.12 : 0;
        p.setPen(QPen(colours[i], qMax(1.5, glass.height() * 0.08), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(glass.left() + glass.width() * 0.1 + indent, y),
                   QPointF(glass.left() + glass.width() * (0.1 + lengths[i]) + indent, y));
    }
    p.restore();
}

void gear(QPainter& p, QPointF centre, qreal radius, int teeth, qreal turn, const QColor& colour)
{
    QPainterPath path;
    const qreal inner = radius * 0.8;
    const qreal step = 2 * M_PI / teeth;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = turn + i * step;
        const QList<QPair<qreal, qreal>> corners = {
            {a, inner}, {a + step * 0.15, radius}, {a + step * 0.45, radius}, {a + step * 0.6, inner}};
        for (const auto& [angle, rad] : corners) {
            const QPointF pt = centre + QPointF(qCos(angle), qSin(angle)) * rad;
            if (path.elementCount() == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
    }
    path.closeSubpath();
    path.addEllipse(centre, radius * 0.28, radius * 0.28);
    path.setFillRule(Qt::OddEvenFill);
    p.save();
    p.setPen(QPen(colour.darker(160), 1.1));
    p.setBrush(colour);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.55, radius * 0.55);
    p.restore();
}

void punchedCard(QPainter& p, const QRectF& r)
{
    const qreal cut = r.height() * 0.22;
    QPolygonF card({QPointF(r.left() + cut, r.top()), r.topRight(), r.bottomRight(), r.bottomLeft(),
                    QPointF(r.left(), r.top() + cut)});
    p.save();
    p.setPen(QPen(QColor(0x8A, 0x70, 0x3A), 1.2));
    p.setBrush(QColor(0xEF, 0xDF, 0xAE));
    p.drawPolygon(card);
    // A fixed pattern of holes: rows of the card read as the steps of a program.
    const QStringList rows = {"1001101001", "0110010110", "1010100101", "0101011010"};
    const int cols = rows[0].size();
    const qreal cellW = (r.width() - 8) / cols;
    const qreal cellH = (r.height() - 6) / rows.size();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x3C, 0x22));
    for (int row = 0; row < rows.size(); ++row)
        for (int c = 0; c < cols; ++c) {
            if (rows[row][c] != QLatin1Char('1'))
                continue;
            const QPointF centre(r.left() + 4 + cellW * (c + 0.5), r.top() + 3 + cellH * (row + 0.5));
            if (row == 0 && centre.x() < r.left() + cut + 3)
                continue;
            p.drawRect(QRectF(centre.x() - cellW * 0.22, centre.y() - cellH * 0.28, cellW * 0.44,
                              cellH * 0.56));
        }
    p.restore();
}

// ---- portraits ----------------------------------------------------------------------

enum class Look { Plain, Woman, Beard, CapAndBeard, Glasses };

void medallion(QPainter& p, QPointF c, qreal outer, Look look)
{
    p.save();
    QLinearGradient ring(c - QPointF(outer, outer), c + QPointF(outer, outer));
    ring.setColorAt(0, kGold.lighter(125));
    ring.setColorAt(1, kGold.darker(135));
    p.setPen(QPen(kGold.darker(170), 1));
    p.setBrush(ring);
    p.drawEllipse(c, outer, outer);
    const qreal r = outer - qMax(3.0, outer * 0.09);
    QRadialGradient bg(c - QPointF(0, r * 0.35), r * 1.3);
    bg.setColorAt(0, QColor(0xF7, 0xF9, 0xFC));
    bg.setColorAt(1, QColor(0xC3, 0xD2, 0xE3));
    p.setBrush(bg);
    p.drawEllipse(c, r, r);

    QPainterPath clip;
    clip.addEllipse(c, r - 0.5, r - 0.5);
    p.setClipPath(clip);
    auto at = [&](qreal x, qreal y) { return QPointF(c.x() + x * r, c.y() + y * r); };
    p.setPen(Qt::NoPen);
    p.setBrush(kSilhouette);

    const qreal shoulder = look == Look::Woman ? 0.85 : 0.95;
    QPainterPath body;
    body.moveTo(at(-shoulder, 1.1));
    body.cubicTo(at(-shoulder, 0.62), at(-0.62, 0.44), at(-0.2, 0.4));
    body.lineTo(at(0.2, 0.4));
    body.cubicTo(at(0.62, 0.44), at(shoulder, 0.62), at(shoulder, 1.1));
    body.closeSubpath();
    p.drawPath(body);
    p.drawRect(QRectF(at(-0.12, 0.0), at(0.12, 0.46)));

    if (look == Look::Woman) {
        // Hair gathered in a bun, with ringlets at the sides.
        p.drawEllipse(at(0, -0.23), r * 0.34, r * 0.37);
        p.drawEllipse(at(0, -0.6), r * 0.15, r * 0.12);
        p.drawEllipse(at(-0.3, 0.02), r * 0.1, r * 0.2);
        p.drawEllipse(at(0.3, 0.02), r * 0.1, r * 0.2);
        // An open neckline lets the bust read as a dress.
        p.setBrush(QColor(0xE6, 0xEC, 0xF3));
        QPainterPath neck;
        neck.moveTo(at(-0.22, 0.42));
        neck.quadTo(at(0, 0.72), at(0.22, 0.42));
        neck.closeSubpath();
        p.drawPath(neck);
        p.setBrush(kSilhouette);
    } else {
        // Shirt collar under the chin.
        p.setBrush(QColor(0xE6, 0xEC, 0xF3));
        p.drawPolygon(QPolygonF({at(-0.16, 0.4), at(0.16, 0.4), at(0, 0.62)}));
        p.setBrush(kSilhouette);
    }
    p.drawEllipse(at(0, -0.2), r * 0.27, r * 0.33);

    if (look == Look::Beard || look == Look::CapAndBeard) {
        // A full, pointed beard widens the jaw; light strokes give it texture.
        QPainterPath beard;
        beard.moveTo(at(-0.27, -0.16));
        beard.cubicTo(at(-0.33, 0.16), at(-0.16, 0.5), at(0, 0.6));
        beard.cubicTo(at(0.16, 0.5), at(0.33, 0.16), at(0.27, -0.16));
        beard.closeSubpath();
        p.drawPath(beard);
        p.save();
        p.setPen(QPen(QColor(0x9C, 0xAC, 0xBE), qMax(1.0, r * 0.03), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (qreal x : {-0.12, 0.0, 0.12}) {
            QPainterPath strand;
            strand.moveTo(at(x, 0.16));
            strand.quadTo(at(x * 0.9 + 0.03, 0.3), at(x * 0.5, 0.46));
            p.drawPath(strand);
        }
        p.restore();
    }
    if (look == Look::CapAndBeard) {
        p.setPen(QPen(QColor(0x9A, 0xAA, 0xBC), 1));
        p.drawRoundedRect(QRectF(at(-0.3, -0.58), at(0.3, -0.4)), r * 0.06, r * 0.06);
    }
    if (look == Look::Glasses) {
        p.setPen(QPen(QColor(0xC8, 0xD4, 0xE2), qMax(1.0, r * 0.025)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at(-0.11, -0.2), r * 0.085, r * 0.07);
        p.drawEllipse(at(0.11, -0.2), r * 0.085, r * 0.07);
        p.drawLine(at(-0.025, -0.2), at(0.025, -0.2));
    }
    p.restore();
}

// A medallion with the person's name and years above the symbol of their work, which is
// drawn into whatever space is left below.
QImage portrait(int twipsWide, int twipsHigh, const QString& name, const QString& years, Look look,
                qreal discShare, const std::function<void(QPainter&, const QRectF&)>& symbol)
{
    QImage image = canvas(twipsWide, twipsHigh);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    const qreal H = image.height();
    const qreal m = 5;
    const qreal disc = qMin(W - 2 * m - 16, H * discShare);
    medallion(p, QPointF(W / 2, m + disc / 2 + 1), disc / 2, look);
    qreal y = m + disc + 4;
    label(p, QRectF(m, y, W - 2 * m, 18), name, sans(14, true), kInk);
    y += 18;
    label(p, QRectF(m, y, W - 2 * m, 15), years, sans(11), kSoftInk);
    y += 17;
    symbol(p, QRectF(m, y, W - 2 * m, H - m - y));
    frame(p);
    return image;
}

QImage g01AdaLovelace()
{
    return portrait(2805, 3015, QStringLiteral("Ада Лъвлейс"), QStringLiteral("1815–1852"),
                    Look::Woman, 0.44, [](QPainter& p, const QRectF& r) {
                        const QRectF card(r.center().x() - 56, r.top() + 1, 112, r.height() - 18);
                        punchedCard(p, card);
                        label(p, QRectF(r.left(), r.bottom() - 16, r.width(), 16),
                              QStringLiteral("първата програма"), sans(11, true), kBlue);
                    });
}

QImage g04Euclid()
{
    return portrait(2415, 3735, QStringLiteral("Евклид"), QStringLiteral("ок. 300 г. пр. Хр."),
                    Look::Beard, 0.38, [](QPainter& p, const QRectF& r) {
                        const QRectF panel = r.adjusted(2, 2, -2, -1);
                        box(p, panel, Qt::white, kBlue, 5, 1.3);
                        const qreal x = panel.left() + 3;
                        const qreal w = panel.width() - 6;
                        qreal y = panel.top() + 3;
                        label(p, QRectF(x, y, w, 14), QStringLiteral("деление с остатък"), sans(10),
                              kSoftInk);
                        y += 16;
                        label(p, QRectF(x, y, w, 22), QStringLiteral("a = b·q + r"), sans(17, true),
                              kBlue);
                        y += 24;
                        label(p, QRectF(x, y, w, 15), QStringLiteral("0 <= r < b"), mono(12, true), kRed);
                        y += 18;
                        label(p, QRectF(x, y, w, 15), QStringLiteral("17 = 5·3 + 2"), sans(12), kInk);
                        y += 16;
                        label(p, QRectF(x, y, w, 15), QStringLiteral("a, b – естествени"), sans(12), kSoftInk);
                    });
}

QImage g12Babbage()
{
    return portrait(2895, 3615, QStringLiteral("Чарлз Бабидж"), QStringLiteral("1791–1871"),
                    Look::Plain, 0.43, [](QPainter& p, const QRectF& r) {
                        const qreal gearsH = r.height() - 18;
                        const qreal big = gearsH * 0.5;
                        const QPointF c1(r.center().x() - big * 0.55, r.top() + gearsH / 2 + 1);
                        gear(p, c1, big, 12, 0.0, QColor(0xB8, 0xBE, 0xC6));
                        const qreal small = big * 0.62;
                        const QPointF c2(c1.x() + big * 0.8 + small * 0.92, c1.y() - small * 0.25);
                        gear(p, c2, small, 8, 0.2, kGold);
                        label(p, QRectF(r.left(), r.bottom() - 16, r.width(), 16),
                              QStringLiteral("аналитична машина"), sans(11, true), kBlue);
                    });
}

QImage g13Turing()
{
    return portrait(3015, 4095, QStringLiteral("Алън Тюринг"), QStringLiteral("1912–1954"),
                    Look::Plain, 0.45, [](QPainter& p, const QRectF& r) {
                        const QString bits = QStringLiteral("01101001");
                        const qreal cell = qMin(20.0, (r.width() - 30) / bits.size());
                        const qreal tapeW = cell * bits.size();
                        const qreal left = r.center().x() - tapeW / 2;
                        const qreal top = r.top() + 24;
                        const int head = 3;
                        // The read/write head above one cell of the tape.
                        const qreal hx = left + cell * (head + 0.5);
                        p.save();
                        p.setPen(QPen(kRed.darker(130), 1));
                        p.setBrush(kRed);
                        p.drawPolygon(QPolygonF({QPointF(hx - 8, r.top() + 3), QPointF(hx + 8, r.top() + 3),
                                                 QPointF(hx + 8, r.top() + 13), QPointF(hx, top - 3),
                                                 QPointF(hx - 8, r.top() + 13)}));
                        p.restore();
                        for (int i = 0; i < bits.size(); ++i) {
                            const QRectF c(left + i * cell, top, cell, cell + 2);
                            p.save();
                            p.setPen(QPen(kInk, 1.1));
                            p.setBrush(i == head ? QColor(0xFC, 0xE9, 0xA8) : QColor(Qt::white));
                            p.drawRect(c);
                            p.restore();
                            label(p, c, bits.mid(i, 1), mono(13, true), kInk);
                        }
                        label(p, QRectF(r.left(), top, left - r.left() - 1, cell + 2), QStringLiteral("…"),
                              sans(12, true), kSoftInk, Qt::AlignRight | Qt::AlignVCenter);
                        label(p, QRectF(left + tapeW + 1, top, r.right() - left - tapeW - 1, cell + 2),
                              QStringLiteral("…"), sans(12, true), kSoftInk, Qt::AlignLeft | Qt::AlignVCenter);
                        label(p, QRectF(r.left(), top + cell + 6, r.width(), 16),
                              QStringLiteral("машина на Тюринг"), sans(11, true), kBlue);
                        label(p, QRectF(r.left(), top + cell + 22, r.width(), 14),
                              QStringLiteral("лента от клетки"), sans(10), kSoftInk);
                    });
}

QImage g16Comenius()
{
    return portrait(2415, 3255, QStringLiteral("Ян Амос Коменски"), QStringLiteral("1592–1670"),
                    Look::CapAndBeard, 0.42, [](QPainter& p, const QRectF& r) {
                        const qreal bookH = r.height() - 18;
                        const QRectF book(r.center().x() - bookH * 0.95, r.top() + 1, bookH * 1.9, bookH);
                        openBook(p, book, kRed, true);
                        label(p, QRectF(r.left(), r.bottom() - 16, r.width(), 16),
                              QStringLiteral("„Светът в картини“"), sans(11, true), kBlue);
                    });
}

QImage g17Atanasoff()
{
    return portrait(2295, 3495, QStringLiteral("Джон Атанасов"), QStringLiteral("1903–1995"),
                    Look::Glasses, 0.4, [](QPainter& p, const QRectF& r) {
                        const qreal h = r.height() - 30;
                        const QRectF console(r.center().x() - 48, r.top() + 2, 96, h);
                        box(p, console, QColor(0x4A, 0x55, 0x62), kInk, 3, 1.2);
                        label(p, QRectF(console.left(), console.top() + 1, console.width(), h * 0.62),
                              QStringLiteral("ABC"), sans(22, true), Qt::white);
                        // A row of valves under the name of the machine.
                        p.save();
                        p.setPen(Qt::NoPen);
                        for (int i = 0; i < 7; ++i) {
                            p.setBrush(i % 3 == 1 ? QColor(0xF2, 0xB2, 0x3C) : QColor(0xF7, 0xE3, 0x9A));
                            p.drawEllipse(QPointF(console.left() + 12 + i * 12, console.top() + h * 0.78),
                                          3.2, 3.2);
                        }
                        p.restore();
                        label(p, QRectF(r.left(), r.bottom() - 28, r.width(), 28),
                              QStringLiteral("първият електронен\nцифров компютър"), sans(10, true), kBlue);
                    });
}

// ---- the other lesson pictures ---------------------------------------------------------

QImage g02Solution()
{
    QImage image = canvas(3615, 4455);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    label(p, QRectF(4, 4, W - 8, 20), QStringLiteral("Пропорция – разтвори"), sans(14, true), kBlue);

    // The beaker: a glass with a lip and a scale, two thirds full.
    const QRectF glass(48, 62, 120, 128);
    QPainterPath outline;
    outline.moveTo(glass.left() - 8, glass.top() - 6);
    outline.lineTo(glass.left(), glass.top());
    outline.lineTo(glass.left(), glass.bottom() - 8);
    outline.quadTo(glass.left(), glass.bottom(), glass.left() + 8, glass.bottom());
    outline.lineTo(glass.right() - 8, glass.bottom());
    outline.quadTo(glass.right(), glass.bottom(), glass.right(), glass.bottom() - 8);
    outline.lineTo(glass.right(), glass.top());
    const qreal level = glass.top() + 36;
    QPainterPath liquid;
    liquid.moveTo(glass.left() + 1, level);
    liquid.lineTo(glass.right() - 1, level);
    liquid.lineTo(glass.right() - 1, glass.bottom() - 8);
    liquid.quadTo(glass.right() - 1, glass.bottom() - 1, glass.right() - 8, glass.bottom() - 1);
    liquid.lineTo(glass.left() + 8, glass.bottom() - 1);
    liquid.quadTo(glass.left() + 1, glass.bottom() - 1, glass.left() + 1, glass.bottom() - 8);
    liquid.closeSubpath();
    p.save();
    QLinearGradient water(0, level, 0, glass.bottom());
    water.setColorAt(0, QColor(0xB9, 0xDB, 0xF2));
    water.setColorAt(1, QColor(0x86, 0xBC, 0xE2));
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawPath(liquid);
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.setPen(QPen(kSoftInk, 1));
    for (int i = 1; i <= 5; ++i) {
        const qreal y = glass.bottom() - i * 20;
        p.drawLine(QPointF(glass.right() - (i % 2 ? 10 : 16), y), QPointF(glass.right() - 2, y));
    }
    // Grains of salt falling from a spoon into the water.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xC9, 0xCF, 0xD6));
    p.drawEllipse(QRectF(glass.center().x() + 14, glass.top() - 30, 26, 12));
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(glass.center().x() + 38, glass.top() - 26), QPointF(glass.right() + 34, glass.top() - 34));
    p.setPen(QPen(QColor(0x70, 0x78, 0x82), 1));
    p.setBrush(Qt::white);
    const QList<QPointF> grains = {{4, -12}, {12, -4}, {-2, 4}, {8, 12}, {16, 20}, {2, 26}, {10, 34}};
    for (const QPointF& g : grains)
        p.drawRect(QRectF(glass.center().x() + 20 + g.x(), glass.top() - 10 + g.y(), 3.5, 3.5));
    p.restore();
    label(p, QRectF(glass.left() + 6, level + 22, glass.width() - 30, 30), QStringLiteral("10%"),
          sans(24, true), kBlue);
    label(p, QRectF(glass.left() + 6, level + 54, glass.width() - 30, 16), QStringLiteral("разтвор"),
          sans(12), kInk);

    qreal y = glass.bottom() + 8;
    const QRectF panel(6, y, W - 12, image.height() - y - 6);
    box(p, panel, Qt::white, kGridLine, 5, 1);
    y += 4;
    label(p, QRectF(10, y, W - 20, 17), QStringLiteral("сол: 20 г, вода: 180 г"), sans(12), kInk);
    y += 20;
    label(p, QRectF(10, y, W - 20, 17), QStringLiteral("разтвор: 20 + 180 = 200 г"), sans(12), kInk);
    y += 22;
    label(p, QRectF(10, y, W - 20, 18), QStringLiteral("концентрация:"), sans(12, true), kBlue);
    y += 19;
    label(p, QRectF(10, y, W - 20, 18), QStringLiteral("20 / 200 · 100% = 10%"), sans(13, true), kBlue);
    frame(p);
    return image;
}

QImage g03TruthTable()
{
    QImage image = canvas(9100, 2595);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    label(p, QRectF(8, 3, 430, 20), QStringLiteral("Логически операции – таблица на истинност"),
          sans(14, true), kBlue, Qt::AlignLeft | Qt::AlignVCenter);
    const QList<QStringList> rows = {
        {"a", "b", "a && b", "a || b", "!a"},
        {"false", "false", "false", "false", "true"},
        {"false", "true", "false", "true", "true"},
        {"true", "false", "false", "true", "false"},
        {"true", "true", "true", "true", "false"},
    };
    const QList<qreal> widths = {78, 78, 86, 86, 78};
    const QList<QFont> fonts(5, mono(13, true));
    table(p, QPointF(8, 28), widths, 26, rows, fonts,
          [](int, int, const QString& text) { return text == QLatin1String("true") ? kGreen : kRed; }, {}, true);
    const qreal legendLeft = 8 + 406 + 12;
    const QList<QPair<QString, QString>> legend = {
        {"&&", "и – true, само ако\nи двете са true"},
        {"||", "или – true, ако поне\nедното е true"},
        {"!", "не – обръща\nстойността"},
    };
    qreal y = 28;
    for (const auto& [op, meaning] : legend) {
        box(p, QRectF(legendLeft, y + 2, 34, 38), kBlueSoft, kBlue, 4, 1.2);
        label(p, QRectF(legendLeft, y + 2, 34, 38), op, mono(16, true), kBlue);
        label(p, QRectF(legendLeft + 40, y, W - legendLeft - 44, 42), meaning, sans(11), kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
        y += 44;
    }
    frame(p);
    return image;
}

void rightAngleMark(QPainter& p, QPointF corner, QPointF alongA, QPointF alongB, qreal size)
{
    const QPointF a = corner + alongA * size;
    const QPointF b = corner + alongB * size;
    p.save();
    p.setPen(QPen(kInk, 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({a, a + alongB * size, b}));
    p.restore();
}

// Where the letters of a triangle's sides stand, each box placed from the middle of its side.
struct SideLetters {
    QRectF a;
    QRectF b;
    QRectF c;
};

// The lesson's right triangle: the right angle at C, A above it, B to its right; the legs a and b
// in red, the hypotenuse c in blue. Its sizes differ in line, mark, letters and where they stand.
void rightTriangle(QPainter& p, QPointF A, QPointF B, QPointF C, qreal line, qreal mark, int letterPx,
                   const SideLetters& letters)
{
    p.save();
    p.setPen(QPen(kInk, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kBlueSoft);
    p.drawPolygon(QPolygonF({A, B, C}));
    p.restore();
    rightAngleMark(p, C, QPointF(1, 0), QPointF(0, -1), mark);
    label(p, letters.a.translated((A + C) / 2), QStringLiteral("a"), sans(letterPx, true), kRed);
    label(p, letters.b.translated((B + C) / 2), QStringLiteral("b"), sans(letterPx, true), kRed);
    label(p, letters.c.translated((A + B) / 2), QStringLiteral("c"), sans(letterPx, true), kBlue);
}

QImage g05RightTriangle()
{
    QImage image = canvas(4455, 4815);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    const qreal H = image.height();
    label(p, QRectF(4, 4, W - 8, 20), QStringLiteral("Правоъгълен триъгълник"), sans(14, true), kBlue);
    const QPointF C(48, 238);
    const QPointF A(48, 58);
    const QPointF B(262, 238);
    rightTriangle(p, A, B, C, 2.2, 16, 22, {QRectF(-36, -14, 30, 28), QRectF(-15, 4, 30, 28), QRectF(4, -34, 30, 28)});
    label(p, QRectF(C.x() + 18, C.y() - 34, 40, 16), QStringLiteral("90°"), sans(11), kSoftInk,
          Qt::AlignLeft | Qt::AlignVCenter);
    label(p, QRectF(4, H - 26, W - 8, 20), QStringLiteral("катети a и b, хипотенуза c"), sans(13), kInk);
    frame(p);
    return image;
}

QImage g06Types()
{
    QImage image = canvas(6255, 4665);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    label(p, QRectF(6, 3, W - 12, 20), QStringLiteral("Типове данни в C++ (g++)"), sans(14, true), kBlue);
    const QList<QStringList> rows = {
        {"тип", "байта", "обхват на стойностите"},
        {"bool", "1", "false, true"},
        {"char", "1", "-128 .. 127"},
        {"short", "2", "-32768 .. 32767"},
        {"int", "4", "-2147483648 .. 2147483647"},
        {"unsigned int", "4", "0 .. 4294967295"},
        {"long", "4 или 8", "според компилатора и системата"},
        {"long long", "8", "ок. -9.2e18 .. 9.2e18"},
        {"float", "4", "±3.4e38, ок. 7 цифри"},
        {"double", "8", "±1.7e308, ок. 15 цифри"},
    };
    const QList<qreal> widths = {104, 62, W - 12 - 166};
    const QList<QFont> fonts = {mono(12, true), sans(12), mono(11)};
    const QList<int> aligns = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter};
    table(p, QPointF(6, 26), widths, 27.4, rows, fonts,
          [](int, int col, const QString& text) {
              if (col == 0)
                  return kBlue;
              return text.startsWith(QStringLiteral("според")) ? kRed : kInk;
          },
          aligns);
    frame(p);
    return image;
}

QImage g07Loop()
{
    QImage image = canvas(6200, 3135);
    QPainter p(&image);
    prepare(p);
    label(p, QRectF(6, 4, 170, 20), QStringLiteral("Цикличен процес"), sans(14, true), kBlue,
          Qt::AlignLeft | Qt::AlignVCenter);
    const qreal cy = 104;
    const QRectF start(8, cy - 15, 66, 30);
    const QRectF init(86, cy - 15, 58, 30);
    const QPointF dc(210, cy);
    const qreal dw = 52;
    const qreal dh = 36;
    const QRectF body(290, cy - 24, 108, 48);
    const QRectF end(dc.x() - 34, 166, 68, 30);

    auto terminal = [&](const QRectF& r, const QString& text) {
        p.save();
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(kBlueSoft);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.restore();
        label(p, r, text, sans(12, true), kInk);
    };
    terminal(start, QStringLiteral("Начало"));
    box(p, init, Qt::white, kInk, 2, 1.4);
    label(p, init, QStringLiteral("i = 1"), mono(12, true), kInk);
    p.save();
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(QColor(0xFC, 0xF0, 0xC8));
    p.drawPolygon(QPolygonF({dc + QPointF(0, -dh), dc + QPointF(dw, 0), dc + QPointF(0, dh), dc + QPointF(-dw, 0)}));
    p.restore();
    label(p, QRectF(dc.x() - dw + 10, cy - 10, 2 * dw - 20, 20), QStringLiteral("i <= n ?"), mono(12, true), kInk);
    box(p, body, Qt::white, kInk, 2, 1.4);
    label(p, QRectF(body.left() + 2, body.top() + 3, body.width() - 4, 20), QStringLiteral("тяло на цикъла"),
          sans(11), kInk);
    label(p, QRectF(body.left() + 2, body.top() + 23, body.width() - 4, 20), QStringLiteral("i = i + 1"),
          mono(12, true), kInk);
    terminal(end, QStringLiteral("Край"));

    arrow(p, {QPointF(start.right(), cy), QPointF(init.left(), cy)});
    arrow(p, {QPointF(init.right(), cy), QPointF(dc.x() - dw, cy)});
    arrow(p, {QPointF(dc.x() + dw, cy), QPointF(body.left(), cy)}, kGreen);
    label(p, QRectF(dc.x() + dw, cy - 20, body.left() - dc.x() - dw, 16), QStringLiteral("да"), sans(11, true),
          kGreen);
    arrow(p, {QPointF(dc.x(), cy + dh), QPointF(dc.x(), end.top())}, kRed);
    label(p, QRectF(dc.x() + 4, cy + dh + 2, 30, 16), QStringLiteral("не"), sans(11, true), kRed,
          Qt::AlignLeft | Qt::AlignVCenter);
    // Back from the body to the test: this is what makes the process cyclic.
    const qreal loopY = cy - dh - 18;
    arrow(p, {QPointF(body.center().x(), body.top()), QPointF(body.center().x(), loopY), QPointF(dc.x(), loopY),
              QPointF(dc.x(), cy - dh)},
          kBlue, 1.6);
    label(p, QRectF(dc.x() + 6, loopY - 17, body.center().x() - dc.x() - 12, 15), QStringLiteral("повторение"),
          sans(11), kBlue);
    label(p, QRectF(262, 148, 136, 48), QStringLiteral("Действията се\nповтарят, докато\nусловието е вярно."),
          sans(10), kSoftInk, Qt::AlignRight | Qt::AlignBottom);
    frame(p);
    return image;
}

void smallTriangle(QPainter& p, const QRectF& r)
{
    const QPointF C(r.left() + 14, r.bottom() - 14);
    const QPointF A(r.left() + 14, r.top() + 2);
    const QPointF B(r.right() - 6, r.bottom() - 14);
    rightTriangle(p, A, B, C, 1.6, 9, 13, {QRectF(-14, -9, 12, 18), QRectF(-8, 1, 16, 14), QRectF(2, -18, 14, 16)});
}

QImage g08TriangleSteps()
{
    QImage image = canvas(2175, 5655);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    label(p, QRectF(4, 3, W - 8, 20), QStringLiteral("Решение"), sans(14, true), kBlue);
    smallTriangle(p, QRectF(W / 2 - 40, 26, 80, 66));

    struct Step {
        QString note;
        QString formula;
        bool io;
    };
    const QList<Step> steps = {
        {QStringLiteral("вход"), QStringLiteral("въвеждаме a, b"), true},
        {QStringLiteral("хипотенуза"), QStringLiteral("c = sqrt(a*a + b*b)"), false},
        {QStringLiteral("периметър"), QStringLiteral("P = a + b + c"), false},
        {QStringLiteral("лице"), QStringLiteral("S = a*b/2"), false},
        {QStringLiteral("изход"), QStringLiteral("извеждаме c, P, S"), true},
    };
    const qreal top = 100;
    const qreal boxH = 40;
    const qreal gap = (image.height() - 6 - top - steps.size() * boxH) / (steps.size() - 1);
    for (int i = 0; i < steps.size(); ++i) {
        const QRectF r(4, top + i * (boxH + gap), W - 8, boxH);
        const Step& s = steps[i];
        p.save();
        p.setPen(QPen(s.io ? kBlue : kInk, 1.3));
        p.setBrush(s.io ? kBlueSoft : QColor(Qt::white));
        if (s.io) {
            // Input and output are parallelograms, as in a flowchart.
            const qreal slant = 7;
            p.drawPolygon(QPolygonF({QPointF(r.left() + slant, r.top()), r.topRight(),
                                     QPointF(r.right() - slant, r.bottom()), r.bottomLeft()}));
        } else {
            p.drawRoundedRect(r, 3, 3);
        }
        p.restore();
        label(p, QRectF(r.left() + 8, r.top() + 2, r.width() - 16, 14), s.note, sans(10), kSoftInk);
        const qreal inset = s.io ? 10 : 5;
        label(p, QRectF(r.left() + inset, r.top() + 17, r.width() - 2 * inset, 20), s.formula,
              s.io ? sans(11, true) : mono(11, true), s.io ? kBlue : kInk);
        if (i + 1 < steps.size())
            arrow(p, {QPointF(W / 2, r.bottom()), QPointF(W / 2, r.bottom() + gap)}, kInk, 1.3, 6);
    }
    frame(p);
    return image;
}

QImage g09Circle()
{
    QImage image = canvas(5055, 3495);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    label(p, QRectF(6, 3, W - 12, 20), QStringLiteral("Окръжност и кръг"), sans(14, true), kBlue);
    const QPointF c(104, 126);
    const qreal r = 88;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlueSoft);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(kRed, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(kInk, 1.8));
    const QPointF edge = c + QPointF(qCos(-M_PI / 6), qSin(-M_PI / 6)) * r;
    p.drawLine(c, edge);
    p.setBrush(kInk);
    p.drawEllipse(c, 2.5, 2.5);
    p.restore();
    label(p, QRectF((c.x() + edge.x()) / 2 - 14, (c.y() + edge.y()) / 2 - 24, 24, 22), QStringLiteral("r"),
          sans(18, true), kInk);
    label(p, QRectF(c.x() - 40, c.y() + 36, 80, 18), QStringLiteral("S"), sans(18, true), kBlue);
    label(p, QRectF(c.x() - r - 2, c.y() - r - 2, 26, 22), QStringLiteral("L"), sans(18, true), kRed);

    const qreal x = 206;
    const qreal w = W - x - 6;
    qreal y = 44;
    label(p, QRectF(x, y, w, 16), QStringLiteral("обиколка:"), sans(12), kRed, Qt::AlignLeft | Qt::AlignVCenter);
    y += 17;
    label(p, QRectF(x, y, w, 20), QStringLiteral("L = 2*pi*r"), mono(14, true), kRed, Qt::AlignLeft | Qt::AlignVCenter);
    y += 32;
    label(p, QRectF(x, y, w, 16), QStringLiteral("лице:"), sans(12), kBlue, Qt::AlignLeft | Qt::AlignVCenter);
    y += 17;
    label(p, QRectF(x, y, w, 20), QStringLiteral("S = pi*r*r"), mono(14, true), kBlue, Qt::AlignLeft | Qt::AlignVCenter);
    y += 32;
    label(p, QRectF(x, y, w, 16), QStringLiteral("r – радиус"), sans(12), kInk, Qt::AlignLeft | Qt::AlignVCenter);
    y += 22;
    label(p, QRectF(x, y, w, 18), QStringLiteral("pi = 3.14159..."), mono(12), kSoftInk,
          Qt::AlignLeft | Qt::AlignVCenter);
    frame(p);
    return image;
}

QImage g10InscribedCircle()
{
    QImage image = canvas(3975, 3015);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    const qreal H = image.height();
    const QRectF sq(14, 12, 128, 128);
    p.save();
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xFC, 0xF0, 0xC8));
    p.drawRect(sq);
    p.setBrush(kBlueSoft);
    p.setPen(QPen(kBlue, 2));
    p.drawEllipse(sq.center(), sq.width() / 2, sq.height() / 2);
    p.setPen(QPen(kInk, 1.6));
    p.drawLine(sq.center(), QPointF(sq.right(), sq.center().y()));
    p.setBrush(kInk);
    p.drawEllipse(sq.center(), 2.2, 2.2);
    p.restore();
    label(p, QRectF(sq.center().x() + 20, sq.center().y() - 20, 24, 20), QStringLiteral("r"), sans(16, true), kInk);
    // Dimension line for the side under the square.
    const qreal dy = sq.bottom() + 10;
    p.save();
    p.setPen(QPen(kSoftInk, 1));
    p.drawLine(QPointF(sq.left(), sq.bottom() + 3), QPointF(sq.left(), dy + 4));
    p.drawLine(QPointF(sq.right(), sq.bottom() + 3), QPointF(sq.right(), dy + 4));
    p.restore();
    doubleArrow(p, QPointF(sq.left(), dy), QPointF(sq.right(), dy), kSoftInk);
    label(p, QRectF(sq.center().x() - 12, dy - 1, 24, 20), QStringLiteral("a"), sans(16, true), kRed);
    label(p, QRectF(6, H - 24, W - 12, 18), QStringLiteral("Кръг, вписан в квадрат"), sans(13, true), kBlue);

    const qreal x = sq.right() + 12;
    const qreal w = W - x - 6;
    qreal y = 14;
    label(p, QRectF(x, y, w, 16), QStringLiteral("квадрат:"), sans(12), kSoftInk, Qt::AlignLeft | Qt::AlignVCenter);
    y += 16;
    label(p, QRectF(x, y, w, 18), QStringLiteral("S = a*a"), mono(13, true), kInk, Qt::AlignLeft | Qt::AlignVCenter);
    y += 26;
    label(p, QRectF(x, y, w, 16), QStringLiteral("радиус:"), sans(12), kSoftInk, Qt::AlignLeft | Qt::AlignVCenter);
    y += 16;
    label(p, QRectF(x, y, w, 18), QStringLiteral("r = a / 2"), mono(13, true), kInk, Qt::AlignLeft | Qt::AlignVCenter);
    y += 26;
    label(p, QRectF(x, y, w, 16), QStringLiteral("кръг:"), sans(12), kSoftInk, Qt::AlignLeft | Qt::AlignVCenter);
    y += 16;
    label(p, QRectF(x, y, w, 18), QStringLiteral("S = pi*r*r"), mono(13, true), kBlue, Qt::AlignLeft | Qt::AlignVCenter);
    frame(p);
    return image;
}

void car(QPainter& p, qreal left, qreal groundY, qreal length, const QColor& colour, bool facingRight)
{
    const qreal wheel = length * 0.1;
    const qreal bodyTop = groundY - wheel - length * 0.2;
    const qreal bodyBottom = groundY - wheel * 0.7;
    auto x = [&](qreal share) { return facingRight ? left + share * length : left + (1 - share) * length; };
    p.save();
    p.setPen(QPen(colour.darker(160), 1.1));
    p.setBrush(colour);
    QPainterPath cabin;
    cabin.moveTo(x(0.12), bodyTop + 1);
    cabin.lineTo(x(0.25), bodyTop - length * 0.17);
    cabin.lineTo(x(0.62), bodyTop - length * 0.17);
    cabin.lineTo(x(0.78), bodyTop + 1);
    cabin.closeSubpath();
    p.drawPath(cabin);
    p.setBrush(QColor(0xD6, 0xEA, 0xF8));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(x(0.47), bodyTop), QPointF(x(0.47), bodyTop - length * 0.14),
                             QPointF(x(0.6), bodyTop - length * 0.14), QPointF(x(0.72), bodyTop)}));
    p.drawPolygon(QPolygonF({QPointF(x(0.19), bodyTop), QPointF(x(0.27), bodyTop - length * 0.14),
                             QPointF(x(0.43), bodyTop - length * 0.14), QPointF(x(0.43), bodyTop)}));
    p.setPen(QPen(colour.darker(160), 1.1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(QPointF(left, bodyTop), QPointF(left + length, bodyBottom)), 4, 4);
    p.setBrush(QColor(0xFF, 0xE0, 0x80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x(0.97), bodyTop + 4), 2, 2);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(QColor(0x26, 0x26, 0x28));
    for (qreal share : {0.22, 0.78}) {
        p.drawEllipse(QPointF(x(share), groundY - wheel), wheel, wheel);
    }
    p.setBrush(QColor(0xB0, 0xB4, 0xBA));
    for (qreal share : {0.22, 0.78})
        p.drawEllipse(QPointF(x(share), groundY - wheel), wheel * 0.4, wheel * 0.4);
    p.restore();
}

QImage g11Cars()
{
    QImage image = canvas(5535, 3615);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    const qreal H = image.height();
    label(p, QRectF(6, 3, W - 12, 20), QStringLiteral("Движение: път, скорост, време"), sans(14, true), kBlue);
    const qreal roadTop = 84;
    const qreal roadBottom = 148;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7E, 0x84, 0x8C));
    p.drawRect(QRectF(1, roadTop, W - 2, roadBottom - roadTop));
    QPen centreLine(Qt::white, 2);
    centreLine.setDashPattern({6, 5});
    p.setPen(centreLine);
    p.drawLine(QPointF(1, (roadTop + roadBottom) / 2), QPointF(W - 1, (roadTop + roadBottom) / 2));
    p.setPen(QPen(QColor(0xE8, 0xE8, 0xE8), 1.5));
    p.drawLine(QPointF(1, roadTop + 2), QPointF(W - 1, roadTop + 2));
    p.drawLine(QPointF(1, roadBottom - 2), QPointF(W - 1, roadBottom - 2));
    p.restore();

    const qreal carLen = 62;
    const qreal car1Left = 18;
    const qreal car2Left = W - 18 - carLen;
    car(p, car1Left, roadBottom - 5, carLen, kRed, true);
    car(p, car2Left, (roadTop + roadBottom) / 2 - 4, carLen, kBlue, false);

    // Speeds above the road.
    arrow(p, {QPointF(car1Left + 10, 66), QPointF(car1Left + carLen + 26, 66)}, kRed, 2, 8);
    label(p, QRectF(car1Left, 34, 110, 26), QStringLiteral("v1"), sans(18, true), kRed, Qt::AlignLeft | Qt::AlignVCenter);
    arrow(p, {QPointF(car2Left + carLen - 10, 66), QPointF(car2Left - 26, 66)}, kBlue, 2, 8);
    label(p, QRectF(car2Left - 50, 34, 110, 26), QStringLiteral("v2"), sans(18, true), kBlue,
          Qt::AlignRight | Qt::AlignVCenter);

    // The distance between the cars, under the road.
    const qreal dy = roadBottom + 12;
    const qreal from = car1Left + carLen;
    const qreal to = car2Left;
    p.save();
    p.setPen(QPen(kSoftInk, 1));
    p.drawLine(QPointF(from, roadBottom + 2), QPointF(from, dy + 5));
    p.drawLine(QPointF(to, roadBottom + 2), QPointF(to, dy + 5));
    p.restore();
    doubleArrow(p, QPointF(from, dy), QPointF(to, dy), kInk);
    label(p, QRectF(from, dy + 2, to - from, 18), QStringLiteral("разстояние S"), sans(12, true), kInk);

    const QRectF panel(6, H - 50, W - 12, 44);
    box(p, panel, Qt::white, kGridLine, 5, 1);
    label(p, QRectF(panel.left() + 4, panel.top() + 2, panel.width() - 8, 20),
          QStringLiteral("s = v*t     t = s / v     v = s / t"), mono(13, true), kInk);
    label(p, QRectF(panel.left() + 4, panel.top() + 22, panel.width() - 8, 18),
          QStringLiteral("път = скорост * време"), sans(12), kSoftInk);
    frame(p);
    return image;
}

void memoryCell(QPainter& p, const QRectF& r, const QString& name, const QString& value, const QString& old)
{
    label(p, QRectF(r.left(), r.top() - 20, r.width(), 18), name, mono(14, true), kBlue);
    box(p, r, QColor(0xFC, 0xF0, 0xC8), kInk, 3, 1.6);
    label(p, r, value, mono(22, true), kInk);
    if (!old.isEmpty()) {
        const QRectF o(r.right() - 17, r.top() + 2, 14, 17);
        label(p, o, old, mono(13), kSoftInk);
        p.save();
        p.setPen(QPen(kRed, 1.3));
        p.drawLine(o.bottomLeft() + QPointF(1, -2), o.topRight() + QPointF(-1, 2));
        p.restore();
    }
}

QImage g14Assignment()
{
    QImage image = canvas(4695, 4095);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    const qreal H = image.height();
    label(p, QRectF(6, 3, W - 12, 20), QStringLiteral("Присвояване"), sans(15, true), kBlue);
    label(p, QRectF(6, 24, W - 12, 18), QStringLiteral("променлива = израз;"), mono(13, true), kInk);

    const QRectF cell1(216, 70, 56, 44);
    const QRectF code1(8, 74, 126, 36);
    box(p, code1, QColor(0xF1, 0xF4, 0xF8), kGridLine, 4, 1);
    label(p, code1, QStringLiteral("int x = 3;"), mono(13, true), kInk);
    arrow(p, {QPointF(code1.right() + 6, cell1.center().y()), QPointF(cell1.left() - 6, cell1.center().y())},
          kGreen, 2, 8);
    label(p, QRectF(code1.right() + 4, cell1.center().y() - 22, cell1.left() - code1.right() - 8, 16),
          QStringLiteral("3"), mono(12, true), kGreen);
    memoryCell(p, cell1, QStringLiteral("x"), QStringLiteral("3"), {});

    const QRectF cell2(216, 154, 56, 44);
    const QRectF code2(8, 158, 126, 36);
    box(p, code2, QColor(0xF1, 0xF4, 0xF8), kGridLine, 4, 1);
    label(p, code2, QStringLiteral("x = x + 2;"), mono(13, true), kInk);
    arrow(p, {QPointF(code2.right() + 6, cell2.center().y()), QPointF(cell2.left() - 6, cell2.center().y())},
          kGreen, 2, 8);
    label(p, QRectF(code2.right() + 2, cell2.center().y() - 22, cell2.left() - code2.right() - 4, 16),
          QStringLiteral("3 + 2 = 5"), mono(11, true), kGreen);
    memoryCell(p, cell2, QStringLiteral("x"), QStringLiteral("5"), QStringLiteral("3"));

    label(p, QRectF(6, H - 44, W - 12, 38),
          QStringLiteral("Първо се пресмята дясната страна,\nпосле резултатът се записва в x."), sans(12),
          kSoftInk);
    frame(p);
    return image;
}

QImage g15Operators()
{
    QImage image = canvas(5655, 4935);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    const qreal H = image.height();
    label(p, QRectF(6, 3, W - 12, 20), QStringLiteral("Приоритет на операциите в C++"), sans(14, true), kBlue);
    const QList<QStringList> rows = {
        {"ред", "знаци", "операции"},
        {"1", "( )", "скоби, извикване на функция"},
        {"2", "++ -- ! -", "едноместни (унарни)"},
        {"3", "* / %", "умножение, деление, остатък"},
        {"4", "+ -", "събиране, изваждане"},
        {"5", "<< >>", "отместване (cout <<, cin >>)"},
        {"6", "< <= > >=", "сравнение"},
        {"7", "== !=", "равно, различно"},
        {"8", "&&", "логическо И"},
        {"9", "||", "логическо ИЛИ"},
        {"10", "= += -= *= /= %=", "присвояване"},
    };
    const QList<qreal> widths = {34, 124, W - 12 - 158};
    const QList<QFont> fonts = {sans(12, true), mono(12, true), sans(12)};
    const QList<int> aligns = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter};
    table(p, QPointF(6, 26), widths, 25.4, rows, fonts,
          [](int, int col, const QString&) { return col == 1 ? kBlue : kInk; }, aligns);
    label(p, QRectF(6, H - 20, W - 12, 16), QStringLiteral("По-горен ред свързва по-силно: a + b * c е a + (b * c)."), sans(11),
          kSoftInk);
    frame(p);
    return image;
}

QImage w2Supporter()
{
    QImage image = canvas(2775, 2976);
    QPainter p(&image);
    prepare(p);
    const qreal W = image.width();
    label(p, QRectF(4, 4, W - 8, 18), QStringLiteral("Подкрепено от"), sans(13, true), kSoftInk);
    // A shield with a monitor over an open book: school and computers together.
    const QRectF shield(W / 2 - 56, 26, 112, 130);
    QPainterPath outline;
    outline.moveTo(shield.left(), shield.top());
    outline.lineTo(shield.right(), shield.top());
    outline.lineTo(shield.right(), shield.top() + shield.height() * 0.52);
    outline.cubicTo(shield.right(), shield.top() + shield.height() * 0.8, shield.center().x() + 20,
                    shield.bottom() - 8, shield.center().x(), shield.bottom());
    outline.cubicTo(shield.center().x() - 20, shield.bottom() - 8, shield.left(),
                    shield.top() + shield.height() * 0.8, shield.left(), shield.top() + shield.height() * 0.52);
    outline.closeSubpath();
    p.save();
    QLinearGradient fill(shield.topLeft(), shield.bottomLeft());
    fill.setColorAt(0, QColor(0xE9, 0xF0, 0xF8));
    fill.setColorAt(1, QColor(0xC6, 0xD7, 0xEA));
    p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(outline);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(Qt::NoBrush);
    QTransform inset;
    inset.translate(shield.center().x(), shield.center().y());
    inset.scale(0.9, 0.9);
    inset.translate(-shield.center().x(), -shield.center().y());
    p.drawPath(inset.map(outline));
    p.restore();
    monitor(p, QRectF(shield.center().x() - 34, shield.top() + 14, 68, 54));
    openBook(p, QRectF(shield.center().x() - 36, shield.top() + 72, 72, 36), kRed);
    label(p, QRectF(4, shield.bottom() + 4, W - 8, 24), QStringLiteral("училище"), sans(18, true), kBlue);
    frame(p);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs no screen; the offscreen platform still gives QPainter its fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const QString& family : {kSansFamily, kMonoFamily}) {
        const QFontInfo info{QFont(family)};
        if (info.family() != family) {
            std::fprintf(stderr, "font \"%s\" is missing (got \"%s\"); the pictures would differ\n",
                         qPrintable(family), qPrintable(info.family()));
            return 1;
        }
    }

    const QList<QPair<QString, std::function<QImage()>>> pictures = {
        {"g01", g01AdaLovelace}, {"g02", g02Solution},       {"g03", g03TruthTable},
        {"g04", g04Euclid},      {"g05", g05RightTriangle},  {"g06", g06Types},
        {"g07", g07Loop},        {"g08", g08TriangleSteps},  {"g09", g09Circle},
        {"g10", g10InscribedCircle}, {"g11", g11Cars},       {"g12", g12Babbage},
        {"g13", g13Turing},      {"g14", g14Assignment},     {"g15", g15Operators},
        {"g16", g16Comenius},    {"g17", g17Atanasoff},      {"w2", w2Supporter},
    };
    for (const auto& [name, draw] : pictures) {
        g_picture = name;
        const QImage image = draw();
        const QString path = out.filePath(name + QStringLiteral(".jpg"));
        if (!image.save(path, "JPG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    }
    return g_problems == 0 ? 0 : 1;
}
