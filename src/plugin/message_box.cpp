// message_box.cpp - showing a message box: the test observer, then the
// platform's presentation.

#include "plugin/message_box.h"

#include <utility>

namespace aap {

namespace {

std::function<void(const ShownMessage&)>& Observer() {
    static std::function<void(const ShownMessage&)> observer;
    return observer;
}

}  // namespace

void ShowMessageBox(const OwnerWindow& owner, const std::string& text,
                    const std::string& detail) noexcept {
    try {
        if (Observer()) {
            Observer()(
                ShownMessage{owner.Describe(), kMessageCaption, text, detail, kMessageStyle});
        }
        PresentMessageBox(owner, text, detail);
    } catch (...) {
        // Out of memory while formatting a message: nothing more can be shown.
    }
}

void SetMessageObserver(std::function<void(const ShownMessage&)> observer) {
    Observer() = std::move(observer);
}

}  // namespace aap
