#pragma once
// Answers the modal dialog that a call opens, as the user would: `action` gets the dialog once
// it is shown and works its fields and buttons; a dialog it leaves open is cancelled, so the
// call always comes back.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ostero::guitest {

using TUserAction = std::function<void(QDialog& dialog)>;

// Runs `call` while `action` answers its dialog; a call that showed no dialog fails the test.
template <typename Call> auto AnswerModal(const TUserAction& action, Call&& call) {
    bool acted = false;
    std::function<void(int)> poll = [&](int left) {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (left > 0)
                QTimer::singleShot(10, qApp, [&poll, left] { poll(left - 1); });
            return;
        }
        acted = true;
        action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    };
    QTimer::singleShot(0, qApp, [&poll] { poll(500); });
    const auto result = call();
    EXPECT_TRUE(acted) << "no dialog was shown";
    return result;
}

} // namespace ostero::guitest
