// The file descriptor owner: closed exactly once, by whoever holds it last.
#include "front/desktop/platform/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

namespace zelmora {
namespace {

// A pipe: its write end is closed everywhere once a read of the other end sees its end.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() { ::close(read); }
  // True once every descriptor of the write end is closed.
  bool writeEndClosed() const {
    char byte;
    return ::read(read, &byte, 1) == 0;
  }
};

TEST(UniqueFd, ClosesWhatItHoldsWhenItGoes) {
  Pipe p;
  ASSERT_GE(p.read, 0);
  {
    const UniqueFd fd(p.write);
    EXPECT_TRUE(fd.valid());
    EXPECT_EQ(fd.get(), p.write);
    EXPECT_FALSE(p.writeEndClosed());
  }
  EXPECT_TRUE(p.writeEndClosed());
}

TEST(UniqueFd, AMoveHandsItOnAndOnlyTheLastOwnerCloses) {
  Pipe p;
  ASSERT_GE(p.read, 0);
  UniqueFd first(p.write);
  UniqueFd second(std::move(first));
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(second.get(), p.write);
  UniqueFd third;
  third = std::move(second);
  EXPECT_FALSE(second.valid());
  EXPECT_FALSE(p.writeEndClosed());
  third = UniqueFd();  // assigning over it closes what it held
  EXPECT_TRUE(p.writeEndClosed());
}

TEST(UniqueFd, ReleaseGivesItUpOpenAndResetClosesIt) {
  Pipe p;
  ASSERT_GE(p.read, 0);
  UniqueFd fd(p.write);
  const int raw = fd.release();
  EXPECT_EQ(raw, p.write);
  EXPECT_FALSE(fd.valid());
  EXPECT_FALSE(p.writeEndClosed());
  EXPECT_EQ(fd.reset(raw), 0) << "nothing held: nothing to close";
  EXPECT_EQ(fd.reset(), 0);
  EXPECT_TRUE(p.writeEndClosed());
  EXPECT_FALSE(fd.valid());
}

}  // namespace
}  // namespace zelmora
