#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace test_support {

struct ShownBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString details;         // its detailed text
    QRect frame;             // where it stood, frame and all
    QRect screen_space;      // the room its screen offers windows
    QStringList buttons;     // their texts, mnemonics left out
    QString default_button;  // empty: none
};

// Answers the program's dialogs the way a user would, from a timer, so it also works
// inside the nested event loop that a worker's message box runs. Every
// message box is recorded and then closed with the button `press` names,
// else its OK button, else its first one, unless `keep_open` says to
// leave it for now. Folder choosers take the next
// scripted answer (a folder, or nothing to cancel).
class DialogAnswerer : public QObject {
public:
    DialogAnswerer();

    std::vector<ShownBox> boxes;  // in the order they were closed
    std::function<bool(const ShownBox&)> keep_open;
    QString press;
    std::deque<std::optional<QString>> folder_answers;
    int folder_dialogs = 0;

    // Waits, processing events, until `count` boxes have been closed.
    bool wait_for_boxes(std::size_t count, int timeout_ms = 20000);

private:
    void tick();
    void answer(QMessageBox* box);
    void answer(QFileDialog* chooser);
    QTimer timer_;
};

// Closes a window the way its user would and keeps it alive until the process
// ends, as the program itself does: workers it started may still reach it.
void retire(std::unique_ptr<QWidget> window);
template <typename Window>
void retire(std::unique_ptr<Window>& window)
{
    retire(std::unique_ptr<QWidget>(window.release()));
}

// Processes events until `ready` holds or the time is up.
bool wait_until(const std::function<bool()>& ready, int timeout_ms = 20000);

}  // namespace test_support
