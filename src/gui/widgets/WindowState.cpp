#include "WindowState.h"

#include "core/settings/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowState {

namespace {

// Windows' show commands, as the file has always held them.
constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
constexpr int kFarthest = 1000000;

bool ReadRect(const QString &text, QRect *rect)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).trimmed().toInt(&ok);
        // No screen is that large; beyond it the edges below would wrap.
        if (!ok || v[i] < -kFarthest || v[i] > kFarthest)
            return false;
    }
    *rect = QRect(QPoint(v[0], v[1]), QPoint(v[2] - 1, v[3] - 1));
    return rect->width() > 50 && rect->height() > 50;
}

bool OnSomeScreen(const QRect &rect)
{
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen *s) { return s->availableGeometry().intersects(rect); });
}

} // namespace

WindowPlacementKeys MainWindowKeys()
{
    return {SettingKeys::MainFlags, SettingKeys::MainShowCmd, SettingKeys::MainPixelsPerInch,
            SettingKeys::MainMinMaxPos, SettingKeys::MainNormPos};
}

WindowPlacementKeys MarkUpsKeys()
{
    return {SettingKeys::MarkUpsFlags, SettingKeys::MarkUpsShowCmd, SettingKeys::MarkUpsPixelsPerInch,
            SettingKeys::MarkUpsMinMaxPos, SettingKeys::MarkUpsNormPos};
}

WindowPlacementKeys FurnKeys()
{
    return {SettingKeys::FurnFlags, SettingKeys::FurnShowCmd, SettingKeys::FurnPixelsPerInch,
            SettingKeys::FurnMinMaxPos, SettingKeys::FurnNormPos};
}

// "NormPos" holds where the window's frame stands and the size of what is
// inside it. The frame is placed, not the inside: a window manager that puts
// the frame where the inside stood would move the window down by its title
// bar at every start.
bool Restore(QWidget *window, const Settings &settings, const WindowPlacementKeys &keys)
{
    QRect rect;
    const bool placed = ReadRect(settings.Value(keys.normPos), &rect) && OnSomeScreen(rect);
    if (placed) {
        window->resize(rect.size());
        window->move(rect.topLeft());
    }
    if (settings.IntValue(keys.showCmd) == kShowMaximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return placed;
}

void Store(const QWidget *window, Settings &settings, const WindowPlacementKeys &keys)
{
    // The frame's corner: the inside's corner less the frame's edges.
    const QPoint frame = window->pos() - window->geometry().topLeft();
    const QRect inside = window->isMaximized() ? window->normalGeometry() : window->geometry();
    const QRect rect(inside.topLeft() + frame, inside.size());
    settings.SetValue(keys.flags, 0);
    settings.SetValue(keys.showCmd, window->isMaximized() ? kShowMaximized : kShowNormal);
    settings.SetValue(keys.pixelsPerInch, window->logicalDpiY());
    settings.SetValue(keys.minMaxPos, QStringLiteral("-1,-1,-1,-1"));
    settings.SetValue(
        keys.normPos,
        QStringLiteral("%1,%2,%3,%4").arg(rect.left()).arg(rect.top()).arg(rect.right() + 1).arg(rect.bottom() + 1));
}

} // namespace WindowState
