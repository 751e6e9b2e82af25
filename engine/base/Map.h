/*
 * Ties reference counts to map membership: storing a pointer retains it, and removing it,
 * replacing it or destroying the map releases it. Iteration is const, so an entry cannot be
 * exchanged behind the count's back.
 */
#pragma once

#include <unordered_map>
#include <vector>

namespace ax {

// An unordered map from keys to Ref-derived pointers that holds one reference to each value.
template <class K, class V>
class Map {
public:
    using const_iterator = typename std::unordered_map<K, V>::const_iterator;

    Map() = default;
    // The copy shares the objects and takes its own reference to each.
    Map(const Map& other) : data_(other.data_) { retainAll(); }
    ~Map() { clear(); }
    Map& operator=(const Map& other) {
        // On self-assignment, clear() would empty the very data about to be copied.
        if (this != &other) {
            clear();
            data_ = other.data_;
            retainAll();
        }
        return *this;
    }

    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }
    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }

    void insert(const K& key, V object) {
        // Retained before the old entry goes: if the same object is already stored under this key
        // and the map holds its last reference, erase() would destroy it. The object must not be
        // null.
        object->retain();
        erase(key);
        data_.emplace(key, object);
    }
    // The value stored under key, or nullptr.
    V at(const K& key) const {
        auto it = data_.find(key);
        return it == data_.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return data_.count(key) != 0; }
    bool erase(const K& key) {
        auto it = data_.find(key);
        if (it == data_.end()) {
            return false;
        }
        V object = it->second;
        // The entry is removed before the release, because a destructor run by it may come back to
        // this map.
        data_.erase(it);
        object->release();
        return true;
    }
    // A snapshot, so the caller can erase entries while walking the keys.
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(data_.size());
        for (const auto& entry : data_) {
            result.push_back(entry.first);
        }
        return result;
    }
    void clear() {
        // Moved aside first, so destructors triggered below find the map already empty.
        std::unordered_map<K, V> old;
        old.swap(data_);
        for (auto& entry : old) {
            entry.second->release();
        }
    }

private:
    void retainAll() {
        for (auto& entry : data_) {
            entry.second->retain();
        }
    }

    std::unordered_map<K, V> data_;
};

}  // namespace ax
