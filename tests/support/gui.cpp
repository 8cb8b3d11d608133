#include "tests/support/gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace test_support {

DialogAnswerer::DialogAnswerer()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::tick);
    timer_.start();
}

void DialogAnswerer::tick()
{
    // The program's boxes are not modal to Qt (a modal one would keep the
    // window system from closing the window), so every one on screen is looked at.
    for (QWidget* shown_window : QApplication::topLevelWidgets()) {
        if (!shown_window->isVisible())
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(shown_window))
            answer(box);
        else if (auto* chooser = qobject_cast<QFileDialog*>(shown_window))
            answer(chooser);
    }
}

void DialogAnswerer::answer(QMessageBox* box)
{
    const auto text_of = [](const QAbstractButton* b) { return b->text().remove(QLatin1Char('&')); };
    ShownBox shown{box->icon(),
                   box->windowTitle(),
                   box->text(),
                   box->textFormat(),
                   box->detailedText(),
                   box->frameGeometry(),
                   box->screen() ? box->screen()->availableGeometry() : QRect(),
                   {},
                   {}};
    if (const QAbstractButton* given = box->defaultButton())
        shown.default_button = text_of(given);
    // The button that closes it: the one `press` names, else OK (a box with
    // details has another for them), else the first.
    const auto buttons = box->buttons();
    QAbstractButton* closing = box->button(QMessageBox::Ok);
    if (!closing && !buttons.isEmpty())
        closing = buttons.front();
    for (QAbstractButton* b : buttons) {
        shown.buttons.push_back(text_of(b));
        if (!press.isEmpty() && text_of(b) == press)
            closing = b;
    }
    if (keep_open && keep_open(shown))
        return;
    boxes.push_back(shown);
    if (closing)
        closing->click();
    else
        box->reject();
}

void DialogAnswerer::answer(QFileDialog* chooser)
{
    ++folder_dialogs;
    std::optional<QString> answer;
    if (!folder_answers.empty()) {
        answer = folder_answers.front();
        folder_answers.pop_front();
    }
    if (answer) {
        chooser->setDirectory(*answer);
        static_cast<QDialog*>(chooser)->accept();  // QFileDialog hides it; QDialog does not
    } else {
        chooser->reject();
    }
}

bool DialogAnswerer::wait_for_boxes(std::size_t count, int timeout_ms)
{
    return wait_until([&] { return boxes.size() >= count; }, timeout_ms);
}

void retire(std::unique_ptr<QWidget> window)
{
    if (!window)
        return;
    window->close();
    static std::vector<QWidget*>* kept = new std::vector<QWidget*>;  // reachable, so no leak report
    kept->push_back(window.release());
}

bool wait_until(const std::function<bool()>& ready, int timeout_ms)
{
    return QTest::qWaitFor(ready, timeout_ms);
}

}  // namespace test_support
