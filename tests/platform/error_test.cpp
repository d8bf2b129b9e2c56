// The whole message of an error with those nested in it, as qv7 prints it and the Python
// module raises it.
#include "platform/error.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <string>

namespace {

// Raises `inner` nested in platform::Error(outer).
void Nest(const std::string &outer, const std::function<void()> &inner) {
  try {
    inner();
  } catch (...) {
    // std::throw_with_nested has to be called inside the catch, while std::current_exception still
    // holds the inner exception. It throws an object that is both a platform::Error(outer) and a
    // std::nested_exception, which is how MessageOf reaches the inner message.
    std::throw_with_nested(platform::Error(outer));
  }
}

TEST(ErrorMessages, NestedErrorsAreSaidWhole) {
  const struct {
    const char *what;
    std::function<void()> raise;
    const char *message;
  } cases[] = {
      {"one error", [] { throw platform::Error("a.txt: cannot be read"); },
       "a.txt: cannot be read"},
      {"memory, alone", [] { throw std::bad_alloc(); }, "out of memory"},
      {"memory, nested",
       [] { Nest("problem searching a.txt for \"?*\"", [] { throw std::bad_alloc(); }); },
       "problem searching a.txt for \"?*\": out of memory"},
      {"two levels",
       [] {
         Nest("a.zip:m.txt", [] {
           Nest("problem searching a.zip:m.txt for \"*a*b\"",
                [] { throw platform::Error("the search word ran out of time (10 ms)"); });
         });
       },
       "a.zip:m.txt: problem searching a.zip:m.txt for \"*a*b\": the search word ran out of time "
       "(10 ms)"},
      {"an exception of no standard class", [] { Nest("a.txt", [] { throw 7; }); },
       "a.txt: an exception of an unknown kind"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.raise();
      ADD_FAILURE() << "nothing raised";
    } catch (const std::exception &error) {
      // Messages are joined outer first with ": ". In the two-level case that gives the zip name,
      // then the search problem, then the timeout text. A bad_alloc reads "out of memory", and a
      // thrown int reads "an exception of an unknown kind".
      EXPECT_EQ(platform::MessageOf(error), c.message);
    }
  }
}

}  // namespace
