/*
 * Installs itself as the message-box service for its lifetime and answers boxes from a script.
 * Show runs the WhileShown action, records the request, then takes the next answer; one mutex
 * guards the script, the record and the action.
 */
#include "platform/core/TestMessageBoxes.h"

namespace plat {

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    previous_ = InstallMessageBoxService(this);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    InstallMessageBoxService(previous_);
}

void ScriptedMessageBoxes::Answer(int buttonId) {
    std::lock_guard lock(mutex_);
    answers_.push_back(buttonId);
}

void ScriptedMessageBoxes::Answer(std::initializer_list<int> buttonIds) {
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), buttonIds);
}

std::vector<MessageBoxRequest> ScriptedMessageBoxes::Boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
}

std::size_t ScriptedMessageBoxes::Count() const {
    std::lock_guard lock(mutex_);
    return boxes_.size();
}

void ScriptedMessageBoxes::Clear() {
    std::lock_guard lock(mutex_);
    boxes_.clear();
    answers_.clear();
}

void ScriptedMessageBoxes::WhileShown(std::function<void(const MessageBoxRequest&)> action) {
    std::lock_guard lock(mutex_);
    whileShown_ = std::move(action);
}

int ScriptedMessageBoxes::Show(const MessageBoxRequest& request) {
    std::function<void(const MessageBoxRequest&)> action;
    {
        // The action is copied out so that it runs unlocked: it may call Answer or Count here,
        // which would deadlock on the non-recursive mutex.
        std::lock_guard lock(mutex_);
        action = whileShown_;
    }
    if (action) {
        action(request);
    }
    std::lock_guard lock(mutex_);
    // Recorded after the action, so a Count made inside the action leaves out the box now shown.
    boxes_.push_back(request);
    if (answers_.empty()) {
        return MessageBoxDefaultButton(request.flags);
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace plat
