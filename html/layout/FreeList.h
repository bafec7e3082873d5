#pragma once
// An owning list: an item removed from it or cleared with it is freed.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace norlo {

template <class T>
class TFreeList {
 public:
  TFreeList() = default;
  TFreeList(const TFreeList&) = delete;
  TFreeList& operator=(const TFreeList&) = delete;
  TFreeList(TFreeList&&) noexcept = default;
  TFreeList& operator=(TFreeList&&) noexcept = default;

  T* Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
  }
  void Insert(size_t index, std::unique_ptr<T> item) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  }
  void Delete(size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  // Takes an item out without freeing it.
  std::unique_ptr<T> Extract(size_t index) {
    std::unique_ptr<T> p = std::move(items_[index]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return p;
  }
  void Clear() { items_.clear(); }

  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  T* operator[](size_t i) const { return items_[i].get(); }
  T* Last() const { return items_.empty() ? nullptr : items_.back().get(); }

  // Moves the owned items out, leaving the list empty (iterative tear-down).
  std::vector<std::unique_ptr<T>> TakeAll() { return std::exchange(items_, {}); }

  // Iteration yields the items as plain pointers.
  class const_iterator {
   public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit const_iterator(Base it) : it_(it) {}
    T* operator*() const { return it_->get(); }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }

   private:
    Base it_;
  };
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace norlo
