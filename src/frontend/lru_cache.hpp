#pragma once
// A bounded cache that forgets the least recently used entry first. Text and picture
// textures live here: a label that counts coins makes a new texture at every tap, and an
// unbounded cache would grow for as long as the player plays. Bounded both by the number
// of entries and by their summed cost (bytes of pixels), since one wrapped paragraph can
// weigh as much as a hundred short labels.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace vzlom {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    // `on_evict` releases what a value holds (an SDL texture) when it falls out.
    explicit LruCache(std::size_t capacity, std::size_t max_cost = static_cast<std::size_t>(-1),
                      std::function<void(Value&)> on_evict = {})
        : capacity_(capacity == 0 ? 1 : capacity), max_cost_(max_cost), on_evict_(std::move(on_evict)) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;
    ~LruCache() { clear(); }

    // The value, marked as just used; null when absent.
    Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        it->second->generation = generation_;
        return &it->second->value;
    }

    // Starts a new generation (a frame). With `soft` bounds, entries used in the current
    // generation are never dropped: a screen that alone needs more than the budget keeps
    // what it shows instead of remaking it every frame, and the excess goes as soon as it
    // is no longer shown.
    void begin_generation() { ++generation_; }
    void set_soft(bool soft) { soft_ = soft; }

    // Stores a value (replacing an old one under the same key) and drops the oldest entries
    // beyond the bounds. The newest entry always stays, even when it alone is over budget.
    Value& put(const Key& key, Value value, std::size_t cost = 1) {
        if (auto it = index_.find(key); it != index_.end()) {
            release(it->second->value);
            cost_ -= it->second->cost;
            order_.erase(it->second);
            index_.erase(it);
        }
        order_.push_front(Entry{key, std::move(value), cost, generation_});
        index_.emplace(key, order_.begin());
        cost_ += cost;
        trim();
        return order_.front().value;
    }

    // Drops the oldest entries beyond the bounds (call after begin_generation to let go of
    // what the last frames no longer used).
    void trim() {
        while (order_.size() > 1 && (order_.size() > capacity_ || cost_ > max_cost_)) {
            Entry& last = order_.back();
            if (soft_ && last.generation == generation_) break;
            release(last.value);
            cost_ -= last.cost;
            index_.erase(last.key);
            order_.pop_back();
        }
    }

    void clear() {
        for (auto& e : order_) release(e.value);
        order_.clear();
        index_.clear();
        cost_ = 0;
    }

    std::size_t size() const { return order_.size(); }
    std::size_t cost() const { return cost_; }
    std::size_t capacity() const { return capacity_; }

private:
    void release(Value& v) {
        if (on_evict_) on_evict_(v);
    }
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
        std::uint64_t generation;
    };
    std::size_t capacity_;
    std::size_t max_cost_;
    std::size_t cost_ = 0;
    std::uint64_t generation_ = 0;
    bool soft_ = false;
    std::function<void(Value&)> on_evict_;
    std::list<Entry> order_;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace vzlom
