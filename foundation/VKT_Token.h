// A one-count token taken without waiting, and the scope object that holds it.
//
//     VKT_AcquireToken acquire(&token);   // one attempt, never waits
//     if (!acquire.TokenAcquired()) return;   // held elsewhere
//
// Any thread may attempt and release a token; the attempt is atomic. The holder that took the token
// is the only one allowed to release it (a failed check otherwise).
#pragma once

#include <atomic>

class VKT_AcquireToken;

class VKT_Token {
public:
    VKT_Token();
    virtual ~VKT_Token();
    VKT_Token(const VKT_Token&) = delete;
    VKT_Token& operator=(const VKT_Token&) = delete;

    // Takes the token for `pVKT_AcquireToken` when it is free and returns true; false at once when
    // it is held.
    bool AttemptToAcquire(const VKT_AcquireToken* pVKT_AcquireToken);
    // Gives the token back. Fails the check unless `pVKT_AcquireToken` is the holder.
    void Release(const VKT_AcquireToken* pVKT_AcquireToken);

private:
    std::atomic<bool> taken_;
    std::atomic<const VKT_AcquireToken*> pVKT_AcquireToken;
};

class VKT_AcquireToken {
public:
    // Tries once, without waiting; holds the token when that succeeded.
    explicit VKT_AcquireToken(VKT_Token* pVKT_Token);
    // Releases the token when held.
    virtual ~VKT_AcquireToken();
    VKT_AcquireToken(const VKT_AcquireToken&) = delete;
    VKT_AcquireToken& operator=(const VKT_AcquireToken&) = delete;

    bool TokenAcquired() const;
    // One more attempt. Fails the check when a token is already held.
    void TryToAcquireAgain(VKT_Token* pVKT_Token);

private:
    VKT_Token* pVKT_Token;
};
