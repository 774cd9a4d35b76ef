#pragma once

#include "core/rules/RulePreview.h"

#include <QWidget>

// A small drawing of a rule's box at its default sizes and of each of its
// panels as construction would cut it: the panel to scale with its texture
// lines, its count per box and its length and width. A panel that could not
// be built is drawn in red.
class RulePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RulePreviewWidget(QWidget *parent = nullptr);

    void SetPreview(const RulePreview &preview, const QString &selectedPanel);
    const RulePreview &Preview() const { return m_preview; }

    // The width that shows every text of the preview whole.
    static int WidthFor(const RulePreview &preview, const QFont &font);
    // The widget asks for at least this width whatever it shows, so that the
    // dialog can open wide enough for any of its rules.
    void SetLeastWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int HeaderHeight() const;
    int RowHeight() const;
    void PaintBox(QPainter &painter, const QRect &area) const;
    void PaintPanel(QPainter &painter, const RulePreview::Panel &panel, const QRect &row, double scale) const;
    double PanelScale() const;
    static QString SizesText(const RulePreview &preview);
    static QString NameText(const RulePreview::Panel &panel);
    static QString PanelSizesText(const RulePreview::Panel &panel);

    RulePreview m_preview;
    QString m_selectedPanel;
    int m_leastWidth = 0;
};
