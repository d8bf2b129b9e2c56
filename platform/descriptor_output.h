// Output through a file descriptor that keeps the reason of its first failed write: qv7 writes
// its standard output through one, so that a full disk, /dev/full or a closed pipe is reported
// ("write error: No space left on device") instead of lost. Stands in for the run-time
// library's standard output stream buffer, which reports a failed write only as a state bit,
// without its reason.
//
//   platform::DescriptorOutput output(STDOUT_FILENO);
//   std::streambuf *const old = std::cout.rdbuf(&output);
//   ... write to std::cout ...
//   std::cout.flush();
//   if (output.FirstError() != 0) ... strerror(output.FirstError()) ...
//   std::cout.rdbuf(old);  // before `output` ends
//
// Writes are buffered (64 KiB). Once a write has failed every later one fails at once, so the
// stream's state shows the failure and a long job stops paying for output that goes nowhere.
// A descriptor in non-blocking mode is waited on. One object is used by one thread at a time.
#pragma once

#include <streambuf>
#include <vector>

namespace platform {

class DescriptorOutput : public std::streambuf {
 public:
  // Writes to `fd`, which stays open (the caller's).
  explicit DescriptorOutput(int fd);
  // Writes what is still buffered.
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput &) = delete;
  DescriptorOutput &operator=(const DescriptorOutput &) = delete;

  // The errno of the first write that failed; 0 while none has.
  int FirstError() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char *data, std::streamsize count) override;
  int sync() override;

 private:
  // Writes the buffered bytes and empties the buffer; false once a write has failed.
  bool Drain();
  // Writes all `size` bytes; false (error_ set) when the system refused some.
  bool WriteOut(const char *data, size_t size);

  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

}  // namespace platform
