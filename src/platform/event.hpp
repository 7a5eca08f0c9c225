#pragma once
// An event with subscribers, such as the swipe and the language change. Only the owner
// raises it; everybody else subscribes with a handler and keeps the token to unsubscribe.
#include <cstdint>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vzlom {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token subscribe(Handler handler) {
        const Token token = ++last_token_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    bool has_subscribers() const { return !handlers_.empty(); }
    std::size_t subscriber_count() const { return handlers_.size(); }

    // For the owner. A handler may unsubscribe itself or others while the event is raised.
    void raise(Args... args) {
        const auto snapshot = handlers_;
        for (const auto& e : snapshot) {
            const bool still_there = std::any_of(handlers_.begin(), handlers_.end(),
                                                 [&](const Entry& h) { return h.token == e.token; });
            if (still_there) e.handler(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token last_token_ = 0;
};

}  // namespace vzlom
