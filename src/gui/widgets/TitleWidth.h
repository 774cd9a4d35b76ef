#pragma once

class QWidget;

// A small window, such as a progress window, sized by its contents alone
// shows its title cut short on the title bar.
namespace TitleWidth {

// The room a title bar takes beside the title: the window's icon and its
// buttons, with their margins.
constexpr int kTitleBarRoom = 160;

// Makes the window at least as wide as its title (in the bold face title
// bars use) and the room beside it.
void Fit(QWidget *window);
int Needed(const QWidget *window);

} // namespace TitleWidth
