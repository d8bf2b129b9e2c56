/*
 * Buffers bytes for a descriptor in a 64 KiB vector that serves as the stream's put area.
 * overflow, xsputn and sync empty it through Drain, which passes the pending bytes to WriteOut and
 * resets the put area. WriteOut loops until every byte is written, retrying on interruption and
 * waiting in poll while the descriptor would block. The errno of the first failure stays in
 * error_, and every later write then fails at once.
 */
#include "platform/descriptor_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}  // namespace

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd), buffer_(kBufferSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() {
  Drain();
}

bool DescriptorOutput::WriteOut(const char *data, size_t size) {
  if (error_ != 0) return false;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd_, POLLOUT, 0};
      // A timeout of -1 waits with no limit.
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in as the reason.
      error_ = n < 0 ? errno : EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool DescriptorOutput::Drain() {
  const size_t pending = static_cast<size_t>(pptr() - pbase());
  const bool written = WriteOut(pbase(), pending);
  // The put area is reset even after a failure, so the unwritten bytes are dropped.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type ch) {
  if (!Drain()) return traits_type::eof();
  // An eof argument asks only for a drain, and not_eof reports success.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

std::streamsize DescriptorOutput::xsputn(const char *data, std::streamsize count) {
  if (error_ != 0 || count <= 0) return 0;
  const auto size = static_cast<size_t>(count);
  if (size <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), data, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // Larger than the room left: what is buffered goes first, then the bytes straight out.
  if (!Drain()) return 0;
  // The buffer is empty after Drain, so a block smaller than it is buffered rather than written at
  // once.
  if (size < buffer_.size()) {
    std::memcpy(pptr(), data, size);
    pbump(static_cast<int>(size));
    return count;
  }
  return WriteOut(data, size) ? count : 0;
}

int DescriptorOutput::sync() {
  return Drain() ? 0 : -1;
}

}  // namespace platform
