/*
 * Wraps std::vector so that reference counts follow membership: adding an element retains it,
 * removing it releases it, and moving or swapping whole vectors leaves the counts alone. An object
 * stored twice is retained twice. Elements must be non-null, since they are dereferenced without a
 * test. Removal takes the pointer out of the storage before releasing it, because a release may
 * run a destructor.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "base/Assert.h"

namespace ax {

// A std::vector of Ref-derived pointers that holds one reference to each element it contains.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    explicit Vector(size_t capacity) { data_.reserve(capacity); }
    Vector(const Vector& other) : data_(other.data_) { retainAll(); }
    // The references move along with the pointers and `other` is left empty, so nothing is
    // retained or released.
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)) {}
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new elements before its destructor releases the old ones, so an
            // object in both vectors doesn't drop to zero in between.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            // The elements held so far need their release before the assignment overwrites the
            // pointers.
            clear();
            data_ = std::move(other.data_);
        }
        return *this;
    }

    void swap(Vector& other) noexcept { data_.swap(other.data_); }

    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    void reserve(size_t n) { data_.reserve(n); }
    T at(size_t index) const {
        AX_CHECK(index < data_.size(), "an index inside the vector");
        return data_[index];
    }
    T front() const {
        AX_CHECK(!data_.empty(), "a non-empty vector");
        return data_.front();
    }
    T back() const {
        AX_CHECK(!data_.empty(), "a non-empty vector");
        return data_.back();
    }
    const std::vector<T>& data() const { return data_; }

    bool contains(T object) const {
        return std::find(data_.begin(), data_.end(), object) != data_.end();
    }
    // Index of the first occurrence, or -1.
    long getIndex(T object) const {
        // Compares pointers, not the contents of the objects.
        auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : static_cast<long>(it - data_.begin());
    }

    void pushBack(T object) {
        object->retain();
        data_.push_back(object);
    }
    void insert(size_t index, T object) {
        // An index equal to size() appends; a larger one is out of range and is not checked.
        object->retain();
        data_.insert(data_.begin() + static_cast<long>(index), object);
    }
    void replace(size_t index, T object) {
        // Retain comes before release in case `object` already sits in this slot and this holds
        // its only reference.
        object->retain();
        data_[index]->release();
        data_[index] = object;
    }
    void popBack() {
        // The vector must not be empty. The pointer is saved because it is gone from the storage
        // by the time it is released.
        T last = data_.back();
        data_.pop_back();
        last->release();
    }
    iterator erase(iterator position) {
        T object = *position;
        iterator next = data_.erase(position);
        object->release();
        return next;
    }
    void erase(size_t index) { erase(data_.begin() + static_cast<long>(index)); }
    // Removes the first occurrence (or every one); answers whether anything was removed.
    bool eraseObject(T object, bool all = false) {
        bool removed = false;
        for (auto it = data_.begin(); it != data_.end();) {
            if (*it == object) {
                // erase returns the position after the removed element, so the loop must not also
                // advance: with `all`, two equal neighbours are both found.
                it = erase(it);
                removed = true;
                if (!all) {
                    break;
                }
            } else {
                ++it;
            }
        }
        return removed;
    }
    void clear() {
        // Swapping into a local first means a destructor that reaches back here finds an empty
        // vector and cannot disturb the loop.
        std::vector<T> old;
        old.swap(data_);
        for (T object : old) {
            object->release();
        }
    }

private:
    void retainAll() {
        for (T object : data_) {
            object->retain();
        }
    }

    std::vector<T> data_;
};

}  // namespace ax
