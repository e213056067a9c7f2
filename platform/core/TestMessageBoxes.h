// The message-box test interface: a scripted responder that records every box and answers from a
// script (or with the box's default button once the script is used up). Installed for its lifetime.
#pragma once

#include "platform/core/MessageBox.h"

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace plat {

class ScriptedMessageBoxes : public MessageBoxService {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // Answers for the next boxes, in order.
    void Answer(int buttonId);
    void Answer(std::initializer_list<int> buttonIds);

    // Runs while each box is up (on the box's thread, outside the responder's lock), before it is
    // answered: the user acting on other windows meanwhile. Empty stops it.
    void WhileShown(std::function<void(const MessageBoxRequest&)> action);

    std::vector<MessageBoxRequest> Boxes() const;
    std::size_t Count() const;
    void Clear();

    int Show(const MessageBoxRequest& request) override;
    bool ServesAnyThread() const override { return true; }

private:
    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<MessageBoxRequest> boxes_;
    std::function<void(const MessageBoxRequest&)> whileShown_;
    MessageBoxService* previous_ = nullptr;
};

} // namespace plat
