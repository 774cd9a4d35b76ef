/*
 * Draws a rule's preview: a header with the rule name in bold, a line of box sizes and an oblique
 * drawing of the box, then one row for each panel with a scaled thumbnail beside its name, count
 * and sizes. SetPreview stores the preview and the selected panel's name, then asks for a new
 * layout and a repaint. sizeHint, WidthFor and paintEvent use the same constants and the same
 * header and row heights, so the size the widget asks for is the size it draws. All thumbnails
 * share one scale from PanelScale.
 */
#include "RulePreviewWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kMargin = 6;
constexpr int kBoxArea = 110; // height of the box drawing
constexpr int kThumb = 48; // the longest panel side is drawn this long
// Panel text starts right of the thumbnail column, at 6 + 48 + 10 = 64 pixels.
constexpr int kTextLeft = kMargin + kThumb + 10;
} // namespace

RulePreviewWidget::RulePreviewWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Preview"));
    setAccessibleName(QStringLiteral("Короб правила"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void RulePreviewWidget::SetPreview(const RulePreview &preview, const QString &selectedPanel)
{
    m_preview = preview;
    m_selectedPanel = selectedPanel;
    const QString sizes =
        QStringLiteral("Короб %1 × %2 × %3").arg(preview.height).arg(preview.width).arg(preview.depth);
    // The tooltip repeats the description only when a rule is named, so an empty preview shows
    // none; updateGeometry is needed because the panel count sets the height hint.
    setAccessibleDescription((QStringList{preview.rule, sizes} + preview.Lines()).join(u'\n'));
    setToolTip(preview.rule.isEmpty() ? QString() : accessibleDescription());
    updateGeometry();
    update();
}

int RulePreviewWidget::HeaderHeight() const
{
    // Two text lines, then the box area. With a line spacing of 16 this is 6 + 32 + 110 + 6 = 154.
    return kMargin + 2 * fontMetrics().lineSpacing() + kBoxArea + kMargin;
}

int RulePreviewWidget::RowHeight() const
{
    // Tall enough for the thumbnail or the two text lines, whichever is taller: with a line
    // spacing of 16, max(48, 32) + 6 = 54.
    return std::max(kThumb, 2 * fontMetrics().lineSpacing()) + kMargin;
}

QString RulePreviewWidget::SizesText(const RulePreview &preview)
{
    return QStringLiteral("В × Ш × Г: %1 × %2 × %3%4")
        .arg(preview.height)
        .arg(preview.width)
        .arg(preview.depth)
        .arg(preview.fromDefaults ? QString() : QStringLiteral(" (без подстановки)"));
}

QString RulePreviewWidget::NameText(const RulePreview::Panel &panel)
{
    return QStringLiteral("%1 — %2 шт.").arg(panel.name).arg(panel.count);
}

QString RulePreviewWidget::PanelSizesText(const RulePreview::Panel &panel)
{
    QString sizes = QStringLiteral("%1 × %2").arg(panel.length).arg(panel.width);
    if (!panel.valid)
        sizes += QStringLiteral(" — неверный размер");
    return sizes;
}

// Names are measured in bold, as the selected panel is drawn.
int RulePreviewWidget::WidthFor(const RulePreview &preview, const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plain(font);
    const QFontMetrics strong(bold);
    int widest = std::max(strong.horizontalAdvance(preview.rule), plain.horizontalAdvance(SizesText(preview)));
    for (const RulePreview::Panel &panel : preview.panels) {
        const int text =
            std::max(strong.horizontalAdvance(NameText(panel)), plain.horizontalAdvance(PanelSizesText(panel)));
        // Panel text is drawn from kTextLeft, so the offset past the left margin is added. A panel
        // text 150 wide needs 150 + 58, and the return adds 12 for both margins.
        widest = std::max(widest, text + kTextLeft - kMargin);
    }
    return widest + 2 * kMargin;
}

void RulePreviewWidget::SetLeastWidth(int width)
{
    m_leastWidth = width;
    updateGeometry();
}

QSize RulePreviewWidget::sizeHint() const
{
    // With 3 panels and a line spacing of 16, the height is 154 + 3 × 54 + 6 = 322.
    const int width = std::max({230, m_leastWidth, WidthFor(m_preview, font())});
    return {width, HeaderHeight() + int(m_preview.panels.size()) * RowHeight() + kMargin};
}

QSize RulePreviewWidget::minimumSizeHint() const
{
    // The width may drop to 180, with the text elided, but the height stays that of the full
    // content, so a scroll area scrolls instead of squeezing the rows.
    return {180, sizeHint().height()};
}

// One scale for all panels, so that they compare as they will be cut.
double RulePreviewWidget::PanelScale() const
{
    // Starting at 1 keeps the division defined when no panel is valid; invalid panels are not
    // counted. A longest side of 600 gives 0.08, so a 600 × 300 panel is drawn 48 × 24.
    int longest = 1;
    for (const RulePreview::Panel &p : m_preview.panels) {
        if (p.valid)
            longest = std::max({longest, p.length, p.width});
    }
    return double(kThumb) / longest;
}

void RulePreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_preview.rule.isEmpty() && m_preview.panels.isEmpty())
        return;
    const QFontMetrics fm = fontMetrics();
    const int textWidth = width() - 2 * kMargin;
    int y = kMargin;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(kMargin, y + fm.ascent(),
                     QFontMetrics(bold).elidedText(m_preview.rule, Qt::ElideRight, textWidth));
    painter.setFont(font());
    y += fm.lineSpacing();
    painter.drawText(kMargin, y + fm.ascent(), fm.elidedText(SizesText(m_preview), Qt::ElideRight, textWidth));
    y += fm.lineSpacing();
    PaintBox(painter, QRect(kMargin, y + kMargin / 2, textWidth, kBoxArea - kMargin));
    // Panel rows start at HeaderHeight, the same figure that sizeHint counts.
    y = HeaderHeight();
    const double scale = PanelScale();
    for (const RulePreview::Panel &panel : m_preview.panels) {
        PaintPanel(painter, panel, QRect(0, y, width(), RowHeight()), scale);
        y += RowHeight();
    }
}

// The box in a cabinet-maker's oblique view: the front at full size, the
// depth drawn back and up at half its length.
void RulePreviewWidget::PaintBox(QPainter &painter, const QRect &area) const
{
    const double w = std::max(1, m_preview.width);
    const double h = std::max(1, m_preview.height);
    const double d = std::max(1, m_preview.depth) * 0.5;
    // Sizes below 1 count as 1, so there is no division by zero. Depth is halved and slanted at 45
    // degrees, and k is the largest scale at which the front plus the slanted depth fits both
    // ways: an area 200 × 104 with a box 720 × 600 × 560 gives min(200 / 798, 104 / 918) ≈ 0.113.
    const double k = std::min(area.width() / (w + d * 0.7071), area.height() / (h + d * 0.7071));
    // Screen y grows downward, so the rear corners lie right of and above the front ones.
    const QPointF back(d * 0.7071 * k, -d * 0.7071 * k);
    const QRectF front(area.left(), area.bottom() - h * k, w * k, h * k);
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Text), 1.2));
    painter.setBrush(QColor(0xE8, 0xD9, 0xB5));
    QPolygonF top{front.topLeft(), front.topLeft() + back, front.topRight() + back, front.topRight()};
    QPolygonF side{front.topRight(), front.topRight() + back, front.bottomRight() + back, front.bottomRight()};
    painter.drawPolygon(top);
    painter.setBrush(QColor(0xD6, 0xC2, 0x95));
    painter.drawPolygon(side);
    painter.setBrush(QColor(0xF3, 0xE9, 0xD0));
    // The front is drawn last, so its outline lies over the edges it shares with the top and the
    // side.
    painter.drawRect(front);
    painter.restore();
}

void RulePreviewWidget::PaintPanel(QPainter &painter, const RulePreview::Panel &panel, const QRect &row,
                                   double scale) const
{
    const QFontMetrics fm = fontMetrics();
    const QColor ink = panel.valid ? palette().color(QPalette::Text) : QColor(Qt::red);
    painter.save();
    if (panel.valid) {
        // Length across, width down: the texture runs along the length.
        const QSizeF size(std::max(2.0, panel.length * scale), std::max(2.0, panel.width * scale));
        // The thumbnail is centred in the thumbnail column and in the row less its bottom gap.
        // Each side is at least 2 pixels, so even a tiny panel shows.
        const QRectF thumb(kMargin + (kThumb - size.width()) / 2,
                           row.top() + (RowHeight() - kMargin - size.height()) / 2, size.width(), size.height());
        painter.setPen(QPen(ink, 1));
        painter.setBrush(QColor(0xF3, 0xE9, 0xD0));
        painter.drawRect(thumb);
        painter.setPen(QPen(QColor(0xB0, 0x90, 0x60), 0.8));
        // Texture lines are 5 pixels apart, from 4 pixels below the top to 2 above the bottom; a
        // thumbnail 6 pixels high or less gets none.
        for (double ty = thumb.top() + 4; ty < thumb.bottom() - 2; ty += 5)
            painter.drawLine(QPointF(thumb.left() + 2, ty), QPointF(thumb.right() - 2, ty));
    } else {
        painter.setPen(QPen(ink, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(kMargin, row.top() + 4, kThumb, RowHeight() - kMargin - 8));
    }
    const int textWidth = row.width() - kTextLeft - kMargin;
    QFont nameFont = font();
    // Bold is the font that WidthFor measures names in, so the selected name still fits.
    nameFont.setBold(panel.name == m_selectedPanel);
    painter.setFont(nameFont);
    painter.setPen(ink);
    painter.drawText(kTextLeft, row.top() + fm.ascent(),
                     QFontMetrics(nameFont).elidedText(NameText(panel), Qt::ElideRight, textWidth));
    painter.setFont(font());
    painter.drawText(kTextLeft, row.top() + fm.lineSpacing() + fm.ascent(),
                     fm.elidedText(PanelSizesText(panel), Qt::ElideRight, textWidth));
    painter.restore();
}
