#pragma once

#include <cstdint>
#include <limits>
#include <new>

#include "zorp/CObject.h"

namespace zorp {

/// The common base of the hash tables.
class CSimpleHashTableTemplateBase : public CObject {};

/// A chained hash table from keys with the operations of String to values. The order in which a cursor visits the
/// entries follows from the hashes, the growth and the order of insertion, and callers see it: keep it. Not locked.
/// The table grows, by the growth factor, when the entry to be added would bring the entries to the load factor
/// times the buckets: with the defaults at the 8th entry of 10 buckets, the 16th of 20, and so on.
template <class K, class V>
class TSimpleHashTable : public CSimpleHashTableTemplateBase {
 public:
  struct Node {
    uint32_t hash;
    K key;
    V value;
    Node* next = nullptr;
  };

  /// A place in the table: one entry, or the end when `node` is null.
  struct Cursor {
    int32_t bucket = 0;
    Node* node = nullptr;
  };

  TSimpleHashTable() = default;
  TSimpleHashTable(const TSimpleHashTable&) = delete;
  TSimpleHashTable& operator=(const TSimpleHashTable&) = delete;
  ~TSimpleHashTable() override { clear(); }

  int32_t getCount() const { return count_; }
  int32_t getBucketCount() const { return bucketCount_; }

  /// The entry of `key`, or null. `hashOut`, when given, receives the key's hash.
  Node* find(const K& key, uint32_t* hashOut = nullptr) const {
    const uint32_t hash = hashOf(key);
    if (hashOut) *hashOut = hash;
    if (bucketCount_ == 0) return nullptr;
    for (Node* node = buckets_[bucketOf(hash)]; node; node = node->next) {
      if (node->hash == hash && keysEqual(node->key, key)) return node;
    }
    return nullptr;
  }

  void set(const K& key, const V& value) {
    uint32_t hash = 0;
    if (Node* const node = find(key, &hash)) {
      node->value = value;
      return;
    }
    // The load factor's own ratio, in integers: a double product may keep excess precision (x87 arithmetic), and
    // 20 x 0.8 would then come out above 16 and the growth one entry late.
    if (kLoadDenominator * (int64_t{count_} + 1) >= kLoadNumerator * int64_t{bucketCount_}) grow();
    Node*& head = buckets_[bucketOf(hash)];
    head = new Node{hash, key, value, head};
    ++count_;
  }

  bool remove(const K& key) {
    if (bucketCount_ == 0) return false;
    const uint32_t hash = hashOf(key);
    for (Node** link = &buckets_[bucketOf(hash)]; *link; link = &(*link)->next) {
      Node* const node = *link;
      if (node->hash == hash && keysEqual(node->key, key)) {
        *link = node->next;
        delete node;
        --count_;
        return true;
      }
    }
    return false;
  }

  void clear() {
    for (int32_t i = 0; i < bucketCount_; ++i) {
      while (Node* const node = buckets_[i]) {
        buckets_[i] = node->next;
        delete node;
      }
    }
    delete[] buckets_;
    buckets_ = nullptr;
    bucketCount_ = 0;
    count_ = 0;
  }

  /// The first entry, or the end.
  Cursor first() const { return settle({0, bucketCount_ > 0 ? buckets_[0] : nullptr}); }
  /// The entry after the cursor's, or the end.
  Cursor next(Cursor cursor) const { return settle({cursor.bucket, cursor.node->next}); }

 private:
  static uint32_t hashOf(const K& key) { return static_cast<uint32_t>(key->hashCode()); }
  static bool keysEqual(const K& stored, const K& probe) { return stored->equalsAt(*probe, 0, -1); }

  uint32_t bucketOf(uint32_t hash) const { return hash % static_cast<uint32_t>(bucketCount_); }

  /// The cursor itself when it names an entry, else the first entry of a later bucket, else the end.
  Cursor settle(Cursor cursor) const {
    while (!cursor.node && ++cursor.bucket < bucketCount_) cursor.node = buckets_[cursor.bucket];
    return cursor;
  }

  void grow() {
    int64_t count = 10;
    if (bucketCount_ > 0) {
      count = static_cast<int64_t>(static_cast<double>(bucketCount_) * growthFactor_);
      if (count <= bucketCount_) count = int64_t{bucketCount_} + 1;
    }
    if (count > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
    const auto newCount = static_cast<int32_t>(count);
    Node** const buckets = new Node*[static_cast<size_t>(newCount)]();
    for (int32_t i = 0; i < bucketCount_; ++i) {
      while (Node* const node = buckets_[i]) {
        buckets_[i] = node->next;
        Node*& head = buckets[node->hash % static_cast<uint32_t>(newCount)];
        node->next = head;
        head = node;
      }
    }
    delete[] buckets_;
    buckets_ = buckets;
    bucketCount_ = newCount;
  }

  // The load factor as the exact ratio that growth compares with.
  static constexpr int64_t kLoadNumerator = 4, kLoadDenominator = 5;

  double loadFactor_ = 0.8;  // kLoadNumerator / kLoadDenominator, which growth compares with exactly
  double growthFactor_ = 2.0;
  Node** buckets_ = nullptr;  // bucketCount_ chains, null while there are none
  int32_t bucketCount_ = 0;
  int32_t count_ = 0;
};

}  // namespace zorp
