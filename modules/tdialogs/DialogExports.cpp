// The exported functions of the dialog library. Nothing but C types crosses the boundary and no
// exception leaves it: a failure inside a dialog answers 0 (nothing entered, nothing changed).
#include "DialogKit.h"
#include "IpConfigDialog.h"
#include "OptionsDialog.h"
#include "PasswordDialog.h"
#include "RegConfigDialog.h"
#include "SharedMemConfigDialog.h"

#include "sources/AgentState.h"
#include "sources/DialogLibraryApi.h"

#include <cstring>
#include <string>

#define OSTERO_DIALOG_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace ostero::tdialogs;

// The text into a caller's buffer of OSTERO_DIALOG_TEXT_CAPACITY characters and its terminator.
void ToBuffer(const QString& text, char* buffer) {
    const std::string ansi = ToAnsi(text);
    const size_t length = std::min<size_t>(ansi.size(), OSTERO_DIALOG_TEXT_CAPACITY);
    std::memcpy(buffer, ansi.data(), length);
    buffer[length] = '\0';
}

// The caller's text, read no further than the buffer reaches.
QString FromBuffer(const char* buffer) {
    if (buffer == nullptr)
        return {};
    return FromAnsi(std::string(buffer, strnlen(buffer, OSTERO_DIALOG_TEXT_CAPACITY)).c_str());
}

// 1 when the user closed the dialog with OK and it stored a change.
int32_t StoredAChange(TDialogFrame& dialog) {
    return dialog.exec() == QDialog::Accepted && dialog.Changed() ? 1 : 0;
}

template <typename Call> int32_t Guarded(Call&& call) {
    try {
        return call();
    } catch (...) {
        return 0;
    }
}

} // namespace

OSTERO_DIALOG_EXPORT int32_t ShowPasswordDialog(void* owner, const char* message, char* userName,
                                                char* password) {
    if (password == nullptr)
        return 0;
    return Guarded([&] {
        TDialogCall call(owner);
        if (!call.CanShowDialogs())
            return 0;
        TPasswordDialog dialog(call.Owner(), FromAnsi(message), userName != nullptr,
                               FromBuffer(userName), FromBuffer(password));
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        if (userName != nullptr)
            ToBuffer(dialog.UserName(), userName);
        ToBuffer(dialog.Password(), password);
        return 1;
    });
}

OSTERO_DIALOG_EXPORT int32_t ShowIpConfigDialog(void* owner, const char* host,
                                                const char* agentPassword, int32_t port,
                                                int32_t timeoutMs) {
    return Guarded([&] {
        TDialogCall call(owner);
        if (!call.CanShowDialogs())
            return 0;
        TIpConfigDialog dialog(call.Owner(), FromAnsi(host), FromAnsi(agentPassword), port,
                               timeoutMs);
        return StoredAChange(dialog);
    });
}

OSTERO_DIALOG_EXPORT int32_t ShowSharedMemConfigDialog(void* owner, const char* text,
                                                       int32_t timeoutMs) {
    return Guarded([&] {
        TDialogCall call(owner);
        if (!call.CanShowDialogs())
            return 0;
        TSharedMemConfigDialog dialog(call.Owner(), FromAnsi(text), timeoutMs,
                                      ostero::sources::QueryAgentState(), AgentConfigFile());
        return StoredAChange(dialog);
    });
}

OSTERO_DIALOG_EXPORT int32_t ShowRegConfigDialog(void* owner, const char* text) {
    return Guarded([&] {
        TDialogCall call(owner);
        if (!call.CanShowDialogs())
            return 0;
        TRegConfigDialog dialog(call.Owner(), FromAnsi(text));
        return StoredAChange(dialog);
    });
}

// `optionValue` and `flag` tell how the options were asked for (the options button: 0 and 0);
// the dialog is the same either way.
OSTERO_DIALOG_EXPORT int32_t ShowOptionsDialog(void* owner, int32_t optionValue, uint8_t flag) {
    return Guarded([&] {
        TDialogCall call(owner);
        if (!call.CanShowDialogs())
            return 0;
        TOptionsDialog dialog(call.Owner());
        return StoredAChange(dialog);
    });
}
