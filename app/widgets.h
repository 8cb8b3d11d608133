#pragma once

#include "app/message_text.h"

#include <QFrame>
#include <QMessageBox>
#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QVBoxLayout;
class QWidget;

// Makes screen readers see our own widget classes for what they are. Must run
// before the first window is built: Qt keeps the first interface it makes.
void install_accessible_interfaces();

// A frame that screen readers present as a group of the controls inside it;
// a plain QFrame would be announced as a window frame.
class GroupFrame : public QFrame {
public:
    using QFrame::QFrame;
};

// A plain-text label (outside text must never be read as markup) that keeps
// its natural width up to `wrap_width` pixels and wraps at word boundaries
// beyond it.
QLabel* make_wrapped_label(const QString& text, int wrap_width, QWidget* parent);

// A plain-text label that neither wraps nor shortens.
QLabel* make_plain_label(const QString& text, QWidget* parent);

// Shows `text` on a label whose accessible name says what it is for, and
// hands the same text to screen readers as its description: with a name of
// its own, a label no longer reads out its text.
void set_label_text(QLabel* label, const QString& text);

// A column laid out on `owner` with no margins or spacing of its own: every
// gap is placed explicitly.
QVBoxLayout* make_column(QWidget* owner);

// A page's bold title, centred, with 10 pixels above and below.
void add_page_title(QBoxLayout* layout, QWidget* page, const QString& text);

// Adds `widget` at its natural size, horizontally centred, with `hpad` pixels
// on its left and right and `vpad` above and below.
void add_centred(QBoxLayout* layout, QWidget* widget, int hpad, int vpad);

// Shows `dialog` in front of its parent's window and returns its result once
// it is closed. While any dialog is up the window's contents are disabled, so
// input reaches only the dialogs, yet the dialog is not modal to Qt: Qt drops
// the window system's close of a window that a modal dialog blocks, and the
// main window's close is never refused.
int run_in_front(QDialog& dialog);

// A message box with plain text and one button, shown by run_in_front;
// returns when closed. Its details hold what the box leaves out, and it is
// never taller than its screen: where it would be, its outside pieces are
// cut further.
void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const MessageText& text);
// The same with the program's own words alone.
void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& own_text);

// An information box like show_message's with a second button, "Open
// Folder", that hands `folder` to the desktop's file manager (Qt's desktop
// services: xdg-open on Linux) as the box closes; "OK" stays the default.
// Where no file manager takes it, a box says so.
void show_done_message(QWidget* parent, const QString& title, const MessageText& text, const QString& folder);

// Runs a button's command. A failure that escapes it is dropped: Qt's event
// loop must not be unwound by an exception, and the program goes on.
template <typename Command>
void run_command(Command&& command) noexcept
{
    try {
        command();
    } catch (...) {
    }
}
