/*
 * A compare-and-swap on one flag decides who gets the token, and a separate pointer records the
 * holder so that Release can check it. VKT_AcquireToken passes itself as the holder, keeps the
 * token's address only after a successful attempt and releases from its destructor, so the token
 * must outlive it.
 */
#include "foundation/VKT_Token.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

VKT_Token::VKT_Token() : taken_(false), pVKT_AcquireToken(nullptr) {
    VKT_ROUTINE_INFO();
}

VKT_Token::~VKT_Token() {
    VKT_ROUTINE_INFO();
}

bool VKT_Token::AttemptToAcquire(const VKT_AcquireToken* pVKT_AcquireToken) {
    VKT_ROUTINE_INFO();
    bool expected = false;
    // Acquire on success pairs with the release store in Release, so a new holder sees what the
    // previous one wrote; a refused attempt needs no ordering.
    if (!taken_.compare_exchange_strong(expected, true, std::memory_order_acquire,
                                        std::memory_order_relaxed)) {
        return false;
    }
    this->pVKT_AcquireToken.store(pVKT_AcquireToken, std::memory_order_relaxed);
    return true;
}

void VKT_Token::Release(const VKT_AcquireToken* pVKT_AcquireToken) {
    VKT_ROUTINE_INFO();
    vktcheck(this->pVKT_AcquireToken == pVKT_AcquireToken);
    // The holder is cleared before the token is given back: a new holder that takes it at once
    // must not have its record wiped by this release.
    this->pVKT_AcquireToken.store(nullptr, std::memory_order_relaxed);
    taken_.store(false, std::memory_order_release);
}

VKT_AcquireToken::VKT_AcquireToken(VKT_Token* pVKT_Token) : pVKT_Token(nullptr) {
    VKT_ROUTINE_INFO();
    // The member is null by now, which this call checks.
    TryToAcquireAgain(pVKT_Token);
}

VKT_AcquireToken::~VKT_AcquireToken() {
    VKT_ROUTINE_INFO();
    if (pVKT_Token != nullptr) {
        pVKT_Token->Release(this);
    }
}

bool VKT_AcquireToken::TokenAcquired() const {
    VKT_ROUTINE_INFO();
    return pVKT_Token != nullptr;
}

void VKT_AcquireToken::TryToAcquireAgain(VKT_Token* pVKT_Token) {
    VKT_ROUTINE_INFO();
    vktcheck(this->pVKT_Token == nullptr);
    if (pVKT_Token != nullptr && pVKT_Token->AttemptToAcquire(this)) {
        this->pVKT_Token = pVKT_Token;
    }
}
