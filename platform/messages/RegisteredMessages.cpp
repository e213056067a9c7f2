/*
 * Gives each name a number derived from its hash and remembers it for the life of the process. One
 * mutex covers both lookup and insertion, so threads registering the same name together get one
 * number.
 */
#include "platform/messages/RegisteredMessages.h"

#include <map>
#include <mutex>
#include <string>

namespace plat {

namespace {

constexpr UINT kRange = kLastRegisteredMessage - kFirstRegisteredMessage + 1;

// FNV-1a over the name's bytes: fixed, so every process computes the same number.
UINT NumberOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return kFirstRegisteredMessage + hash % kRange;
}

// Both maps gain their entries together; byNumber shows whether a number is taken.
struct Registry {
    std::mutex mutex;
    std::map<std::string, UINT> byName;
    std::map<UINT, std::string> byNumber;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

UINT RegisterWindowMessage(const char* name) {
    if (name == nullptr || *name == '\0') {
        return 0;
    }
    const std::string key(name);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (auto found = registry.byName.find(key); found != registry.byName.end()) {
        return found->second;
    }
    UINT number = NumberOf(key);
    // Linear probing from the hashed number, wrapping from 0xFFFF to 0xC000. The try limit ends
    // the search after one full round of 16384 numbers.
    for (UINT tries = 0; tries < kRange && registry.byNumber.count(number) != 0; ++tries) {
        number = number == kLastRegisteredMessage ? kFirstRegisteredMessage : number + 1;
    }
    if (registry.byNumber.count(number) != 0) {
        return 0; // every number is taken
    }
    registry.byName.emplace(key, number);
    registry.byNumber.emplace(number, key);
    return number;
}

} // namespace plat
