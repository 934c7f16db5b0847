/*
 * Checks growable memory blocks and the manager that recycles their buffers by size class. A plain
 * block has exactly the capacity it was asked for, while a block from the manager gets a rounded
 * one and returns to a cache when its last reference goes. The figure from getCachedBytes() covers
 * what waits in that cache and not what is handed out, so many results depend on where a P leaves
 * its scope.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "zorp/CCachedMemoryBlock.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CMemoryManager.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"

namespace zorp::test {
namespace {

// The length is passed along, so the bytes may include zeros, as the stream tests need.
P<IMemoryBlock> blockOf(const std::string& bytes) {
  return makeObject<CMemoryBlock>(static_cast<int32_t>(bytes.size()), bytes.data());
}

// Reads as far as the size and not the capacity, so spare room behind the content does not show.
std::string bytesOf(const IMemoryBlock* block) {
  return std::string(reinterpret_cast<const char*>(block->getConstData()), static_cast<size_t>(block->getSize()));
}

TEST(MemoryBlock, OrdersBySizeFirstThenByUnsignedBytes) {
  // Different sizes decide alone, whatever the bytes: "abc" against "abcde" gives 3 - 5 = -2. With
  // equal sizes the bytes count as unsigned, so 0x80 comes after 0x7f; signed chars would turn
  // that order round.
  const struct {
    std::string a, b;
    int32_t order;
  } cases[] = {
      {"abc", "abcde", -2}, {"zzzzz", "abc", 2}, {"\x80", "\x7f", 1},
      {"\x7f", "\x80", -1}, {"", "", 0},         {"ab", "ab", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(blockOf(c.a)->compare(blockOf(c.b)), c.order) << c.a << " vs " << c.b;
  EXPECT_TRUE(blockOf("abc")->startsWith(blockOf("")));
  EXPECT_TRUE(blockOf("abc")->startsWith(blockOf("ab")));
  EXPECT_FALSE(blockOf("abc")->startsWith(blockOf("abcd")));
  EXPECT_FALSE(blockOf("abc")->startsWith(blockOf("b")));
}

TEST(MemoryBlock, GrowsToExactlyTheSizeAndNeverShrinksByItself) {
  const P<IMemoryBlock> block = blockOf("hello");
  EXPECT_EQ(block->getCapacity(), 5);
  block->setSize(2);
  EXPECT_EQ(block->getCapacity(), 5);
  block->setSize(9);
  EXPECT_EQ(block->getCapacity(), 9);
  // A reserve below the present capacity changes nothing.
  block->reserve(4);
  EXPECT_EQ(block->getCapacity(), 9);
  block->reallocate(3);
  EXPECT_EQ(block->getSize(), 3);
  // Two bytes are compared because setSize(2) gave up the rest of "hello", and the growth to 9
  // promises no value for what follows "he".
  EXPECT_EQ(bytesOf(block).substr(0, 2), "he");
  // The low byte of the value is what gets written: 0x1FF becomes 0xFF.
  block->fill(0x1FF);
  EXPECT_EQ(bytesOf(block), "\xff\xff\xff");
}

TEST(MemoryBlock, EditsItsBytes) {
  const P<IMemoryBlock> block = blockOf("abcdef");
  block->remove(2, 2);
  EXPECT_EQ(bytesOf(block), "abef");
  block->append("", 0);
  EXPECT_EQ(bytesOf(block), "abef");
  block->appendBlock(blockOf("xy"));
  EXPECT_EQ(bytesOf(block), "abefxy");
  block->remove(0, block->getSize());
  EXPECT_EQ(block->getSize(), 0);
  block->assign("12345", 5);
  EXPECT_EQ(bytesOf(block), "12345");

  char source[] = "abc";
  // The constructor copies, so a later change to the source does not reach the block.
  const P<IMemoryBlock> copy = makeObject<CMemoryBlock>(3, source);
  source[0] = 'X';
  EXPECT_EQ(bytesOf(copy), "abc");
}

// Each kind of block, for the cases that both must pass.
std::vector<P<IMemoryBlock>> blocksHolding(const std::string& bytes, const P<IMemoryManager>& manager) {
  P<IMemoryBlock> cached = manager->getBlock(static_cast<int32_t>(bytes.size()));
  std::memcpy(cached->getData(), bytes.data(), bytes.size());
  return {blockOf(bytes), cached};
}

TEST(MemoryBlock, CopiesFromItselfEvenWhenItMustGrow) {
  const P<IMemoryManager> manager = makeObject<CMemoryManager>(8);
  for (const P<IMemoryBlock>& block : blocksHolding("abcd", manager)) {
    // The source lies in the block's own buffer, so growing must not release that buffer before
    // the bytes are copied. The plain block has to grow from 4 to 7 here. The cached one has a
    // capacity of 8 and first grows in the next step, which needs 14.
    block->append(block->getConstData() + 1, 3);
    EXPECT_EQ(bytesOf(block), "abcdbcd");
    block->appendBlock(block);
    EXPECT_EQ(bytesOf(block), "abcdbcdabcdbcd");
    block->assign(block->getConstData() + 7, 4);
    EXPECT_EQ(bytesOf(block), "abcd");
  }
}

TEST(MemoryBlock, RefusesCountsThatAreNegativeOrOverflow) {
  const P<IMemoryBlock> block = blockOf("ab");
  EXPECT_THROW(block->setSize(-1), CInvalidArgError);
  EXPECT_THROW(block->append("x", -1), CInvalidArgError);
  // The present 2 bytes plus INT32_MAX would overflow an int32_t. The check must come before any
  // copying, since the source has nowhere near that many bytes.
  EXPECT_THROW(block->append("x", INT32_MAX), CInvalidArgError);
  // Offset 1 plus 2 bytes ends at 3, past the size of 2. Such a range is refused and not
  // shortened.
  EXPECT_THROW(block->remove(1, 2), CInvalidArgError);
  EXPECT_EQ(bytesOf(block), "ab");
}

TEST(MemoryBlock, StoresItsSizeAndBytes) {
  const P<CMemoryIOStream> stream = makeObject<CMemoryIOStream>();
  blockOf("xyz")->store(*stream);
  // The stored form is the size as four bytes, lowest first, and then the content. The explicit
  // length 7 is needed because the literal contains zeros.
  EXPECT_EQ(bytesOf(stream->getMemoryBlock()), std::string("\x03\0\0\0xyz", 7));
  // Storing left the position at the end, so loading has to go back to the start.
  stream->seek(0);
  const P<IMemoryBlock> loaded = blockOf("old");
  EXPECT_TRUE(loaded->load(*stream));
  EXPECT_EQ(bytesOf(loaded), "xyz");

  // These four bytes read as a size of -1. It is refused before the old content is touched, as the
  // next check shows.
  const P<CMemoryIOStream> negative = makeObject<CMemoryIOStream>(blockOf(std::string("\xff\xff\xff\xff", 4)));
  EXPECT_THROW(loaded->load(*negative), CInvalidArgError);
  EXPECT_EQ(bytesOf(loaded), "xyz");
  // The header promises 5 bytes but 2 follow. A short stream raises an error instead of giving a
  // short block.
  const P<CMemoryIOStream> shortened = makeObject<CMemoryIOStream>(blockOf(std::string("\x05\0\0\0ab", 6)));
  EXPECT_THROW(loaded->load(*shortened), CEndOfStreamError);
}

TEST(MemoryManager, ServesSizeClassesWithPowerOfTwoBuffers) {
  // With 4 buckets the capacity is the next power of two above the size, up to 16: 3 gets 4, 4
  // gets 8 and 15 gets 16, while 0 shares the class of 1. From 16 on a plain block of the exact
  // size is handed out.
  const P<IMemoryManager> manager = makeObject<CMemoryManager>(4);
  const struct {
    int32_t size, capacity;
  } cases[] = {{0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 8}, {15, 16}, {16, 16}, {100, 100}};
  for (const auto& c : cases) {
    const P<IMemoryBlock> block = manager->getBlock(c.size);
    EXPECT_EQ(block->getSize(), c.size);
    EXPECT_EQ(block->getCapacity(), c.capacity) << c.size;
  }
  // One block waits in each of the four buckets, handed out again for the next size of its class; the plain
  // blocks of 16 and 100 bytes were freed.
  EXPECT_EQ(manager->getCachedBytes(), 1u + 2u + 4u + 8u);
  EXPECT_THROW(manager->getBlock(-1), CInvalidArgError);
}

TEST(MemoryManager, HandsOutADroppedBlockAgain) {
  const P<IMemoryManager> manager = makeObject<CMemoryManager>(30);
  const IMemoryBlock* first = nullptr;
  {
    const P<IMemoryBlock> block = manager->getBlock(100);
    first = block;
  }
  // A block for 100 bytes has a buffer of 128, and a waiting buffer counts with half its capacity,
  // hence 64.
  EXPECT_EQ(manager->getCachedBytes(), 64u);
  // Sizes 64 to 127 share one class, so 70 gets the block that served 100, with its size set anew.
  const P<IMemoryBlock> again = manager->getBlock(70);
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(again->getSize(), 70);
  EXPECT_EQ(manager->getCachedBytes(), 0u);
  const P<IMemoryBlock> another = again;  // counts from 1 again: two references, then one, then back to the cache
  EXPECT_EQ(manager->getCachedBytes(), 0u);
}

TEST(MemoryManager, PurgesItsCache) {
  const P<IMemoryManager> manager = makeObject<CMemoryManager>(30);
  { const P<IMemoryBlock> a = manager->getBlock(10), b = manager->getBlock(10); }
  // Both blocks were alive at the same time, so the second could not reuse the first. Two buffers
  // of 16 wait now and count 8 each.
  EXPECT_EQ(manager->getCachedBytes(), 16u);
  manager->purge();
  EXPECT_EQ(manager->getCachedBytes(), 0u);
  const P<IMemoryBlock> fresh = manager->getBlock(10);
  EXPECT_EQ(manager->getCachedBytes(), 0u);
}

// There is nothing to compare here: the test passes if using the block, and then dropping it,
// works after the manager's own pointer has gone.
TEST(MemoryManager, BlocksKeepTheirManagerAliveOnlyWhileHandedOut) {
  P<IMemoryBlock> block;
  {
    const P<IMemoryManager> manager = makeObject<CMemoryManager>(8);
    block = manager->getBlock(5);
  }
  block->setSize(3);  // the manager lives on through the block
  block = nullptr;    // and goes with it, purging the cache
}

TEST(MemoryManager, GrowsACachedBlockByTradingBuffers) {
  const P<IMemoryManager> manager = makeObject<CMemoryManager>(4);
  const P<IMemoryBlock> block = manager->getBlock(3);
  std::memcpy(block->getData(), "abc", 3);
  // Size 3 came with a buffer of 4. Growing to 10 fetches one of 16 from the manager, copies the
  // content and gives the small one back to the cache.
  block->setSize(10);
  EXPECT_EQ(block->getCapacity(), 16);
  EXPECT_EQ(bytesOf(block).substr(0, 3), "abc");
  EXPECT_EQ(manager->getCachedBytes(), 2u) << "the old buffer of 4 bytes waits in bucket 1";
  // Size 40 lies beyond the four classes, where the manager hands out plain blocks, and a cached
  // block cannot trade buffers with one. The failed call leaves the old buffer in place.
  EXPECT_THROW(block->setSize(40), CCastError);
  EXPECT_EQ(block->getCapacity(), 16);
}

TEST(MemoryManager, CountsTheCacheRightWhileThreadsShareIt) {
  const P<IMemoryManager> manager = makeObject<CMemoryManager>(12);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&manager, t] {
      for (int i = 0; i < 2000; ++i) {
        const P<IMemoryBlock> a = manager->getBlock(100 + t), b = manager->getBlock(1000);
        a->getData()[0] = 1;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Read after the joins, when all blocks are back. A thread holds one block of each class at a
  // time, so between one and four of each exist: 576 to 2304 bytes. A count spoilt by a race would
  // probably miss this range or the multiple of 64.
  const uint32_t cached = manager->getCachedBytes();
  EXPECT_GE(cached, 64u + 512u);
  EXPECT_LE(cached, 4u * (64u + 512u));
  EXPECT_EQ(cached % 64u, 0u);
  manager->purge();
  EXPECT_EQ(manager->getCachedBytes(), 0u);
}

}  // namespace
}  // namespace zorp::test
