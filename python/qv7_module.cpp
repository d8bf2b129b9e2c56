// The Python module qv7: the corpus jobs of the runtime packs (concord, dispersion, wordlist,
// clusters, keywords, collocates, detect) and the lemmatiser's lists, for scripts and notebooks.
//
// Each job takes keyword arguments named as qv7's long options ("--min-freq" is min_freq), with
// qv7's defaults; they fill the job's settings directly (runtime1/jobs, runtime2/jobs), and each
// job's docstring lists them. A bad value raises qv7.UsageError (a ValueError), a keyword the
// job has not TypeError; a job that fails raises qv7.Failure (a RuntimeError). Problems with
// single texts do not stop a job: its result lists them as (text, problem) pairs.
//
// A job runs without the interpreter's lock. The runtime's yield hook, called between steps of
// every long loop, takes the lock back at most every few milliseconds to let Python run its
// signal handlers; when one raises (Ctrl-C gives KeyboardInterrupt), the job is abandoned and
// the exception reaches the caller.
//
// Results are tables: sequences of small records with an `info` dict of totals, `problems` (the
// (text, problem) pairs of the texts skipped), and `to_frame()` for a pandas DataFrame when
// pandas is installed.
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QV7CorvaneLemmatiser.h"
#include "cli/command_line.h"
#include "cli/lemmatiser_lists.h"
#include "platform/error.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/corpus/parallel_texts.h"
#include "runtime1/index/corpus_index.h"
#include "runtime1/jobs/concord_job.h"
#include "runtime1/jobs/detect_job.h"
#include "runtime1/jobs/index_jobs.h"
#include "runtime1/jobs/list_files.h"
#include "runtime1/jobs/texts_job.h"
#include "runtime1/jobs/word_list_job.h"
#include "runtime1/lists/string_list.h"
#include "runtime1/text/myUnicodeNew.h"
#include "runtime1/text/text_files.h"
#include "runtime2/jobs/collocates_job.h"
#include "runtime2/jobs/dispersion_job.h"
#include "runtime2/jobs/keywords_job.h"
#include "runtime2/statistics/maths_routines.h"

namespace py = pybind11;

namespace qv7 {

namespace {

// ---------------------------------------------------------------- cancelling with signals

// Thrown by the yield hook when a Python signal handler raised; the Python error stays set.
// The runtime's loops hold their state in objects that clean up as it passes, and the
// lemmatiser's exports turn it into a failed call, which RunReleased then reports as the
// interruption it was.
struct Interrupted {};

// Of the job running in this thread.
thread_local bool interrupted = false;
// The earliest moment the next check may take the lock back. SignalChecks resets it to the clock's
// epoch, so the first yield of each job checks at once.
thread_local std::chrono::steady_clock::time_point next_check;

// How often a running job lets Python's signal handlers run.
constexpr std::chrono::milliseconds kCheckEvery{20};

// Called at every yield of the runtime's loops, so its usual path is one clock read and a return.
// At most once per kCheckEvery it takes the interpreter's lock and lets PyErr_CheckSignals run
// Python's handlers. When one raised, the Python error stays set, the thread's flag tells
// RunReleased about it, and Interrupted unwinds the job from whatever loop yielded. With 20 ms, a
// job of ten seconds takes the lock about 500 times at most.
void CheckSignals() {
  const auto now = std::chrono::steady_clock::now();
  if (now < next_check) return;
  next_check = now + kCheckEvery;
  // The job runs with the lock released, so it has to be taken back before any call into the C
  // API. It is given up again when the guard leaves scope, also when Interrupted is thrown.
  py::gil_scoped_acquire gil;
  if (PyErr_CheckSignals() != 0) {
    interrupted = true;
    throw Interrupted{};
  }
}

// The runtime's hook and the lemmatiser's each have their own entry point, though both only check
// for signals. The void * context is unused by both, since SignalChecks installs them with a null
// one.
void RuntimeYield(void *) {
  CheckSignals();
}
void LemmatiserYield(void *) {
  CheckSignals();
}

// The yield hooks of the runtime and of the lemmatiser, checking for signals while it lives.
class SignalChecks {
 public:
  // Installing both hooks here and putting them back in the destructor ties signal checking to the
  // job's scope. The runtime's earlier hook is saved and restored; the lemmatiser's is cleared to
  // null, since no earlier one is read. The flag and the next check time are reset, so a job never
  // sees the interruption of an earlier job on the same thread.
  SignalChecks() : saved_(platform::GetYieldHook()) {
    interrupted = false;
    next_check = {};
    platform::SetYieldHook({RuntimeYield, nullptr});
    SetLemmatiserYieldProc({LemmatiserYield, nullptr});
  }
  ~SignalChecks() {
    platform::SetYieldHook(saved_);
    SetLemmatiserYieldProc({nullptr, nullptr});
  }
  SignalChecks(const SignalChecks &) = delete;
  SignalChecks &operator=(const SignalChecks &) = delete;

 private:
  // The runtime's hook as it was before the job, put back by the destructor.
  platform::YieldHook saved_;
};

// One job at a time: the yield hooks and the lemmatiser's slots are the process's.
std::mutex job_mutex;

// Runs the job without the interpreter's lock and with the yield hooks checking for signals.
// A job a signal handler interrupted raises that handler's exception (KeyboardInterrupt for
// Ctrl-C), even when the runtime turned the interruption into a failure of its own on the way.
template <class Job>
auto RunReleased(Job &&job) -> decltype(job()) {
  try {
    // The order of the guards matters. The lock is given up first, so a thread waiting on
    // job_mutex for another job's end does not block Python. The hooks are installed only once the
    // mutex is held, so another job cannot replace them while this one runs. On the way out they
    // unwind in reverse: hooks restored, mutex freed, lock taken back. The catch below therefore
    // runs holding the lock it needs to build Python errors.
    py::gil_scoped_release release;
    const std::lock_guard<std::mutex> lock(job_mutex);
    const SignalChecks checks;
    return job();
  } catch (...) {
    // When a signal handler raised, whatever reached here is dropped in favour of the pending
    // Python exception, which error_already_set fetches. That covers Interrupted and any failure
    // the runtime or the lemmatiser made of it. Otherwise the exception goes on unchanged, to the
    // translator or to Problems::Released.
    if (interrupted) throw py::error_already_set();
    throw;
  }
}

// ---------------------------------------------------------------- keyword arguments

std::string TextOf(const py::handle &value) {
  // str gives its UTF-8 text and a path-like object goes through os.fspath. Anything else is
  // printed with str(), so a number passed where text is expected is taken as its digits:
  // allowed=5 becomes '5'.
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::hasattr(value, "__fspath__"))
    return py::module_::import("os").attr("fspath")(value).cast<std::string>();
  return py::str(value).cast<std::string>();
}

// The UTF-8 of TextOf, converted to the UTF-16 that the runtime's settings hold.
std::u16string WideOf(const py::handle &value) {
  return platform::Utf8ToUtf16(TextOf(value));
}

// Tells one path from a list of paths: str, bytes and path-like objects are one path, and anything
// else is walked item by item by PathsOf.
bool IsOnePath(const py::handle &value) {
  return py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value) ||
         py::hasattr(value, "__fspath__");
}

// A path as the system names it: str, bytes or a path-like object, through os.fsencode, so that
// a name that is not UTF-8 (a str holding surrogate escapes, or bytes) keeps its bytes. Raises
// ValueError for a path holding a NUL byte, as open() does; the system would read the name only
// up to it.
std::string PathOf(const py::handle &value) {
  const py::module_ os = py::module_::import("os");
  // fsencode returns bytes for str, bytes and path-like objects alike, turning a str's surrogate
  // escapes back into the bytes they stood for. The cast to std::string then copies the name byte
  // for byte.
  const std::string path = os.attr("fsencode")(value).cast<std::string>();
  if (path.find('\0') != std::string::npos) throw py::value_error("embedded null byte in a path");
  return path;
}

// A path or a list of paths (str, bytes or path-like).
std::vector<std::string> PathsOf(const py::handle &value) {
  if (IsOnePath(value)) return {PathOf(value)};
  std::vector<std::string> paths;
  // Each item must itself be a path. A value that is neither a path nor iterable, such as an int,
  // raises TypeError when iterated.
  for (const py::handle item : value) paths.push_back(PathOf(item));
  return paths;
}

// A corpus index opened for the jobs (qv7.Corpus), with the metadata conditions and text
// names of the subcorpus whose texts it hands them.
struct IndexedCorpus {
  std::string folder;
  std::shared_ptr<const CorpusIndex> index;
  std::vector<std::pair<std::string, std::u16string>> where;
  std::vector<std::u16string> text_names;
};

// The corpus index a job's corpus names when it is a qv7.Corpus; null for paths.
const IndexedCorpus *IndexedOf(const py::handle &corpus) {
  // The pointer refers to the C++ object inside the Python object. It stays valid as long as the
  // caller's reference to `corpus`, which every job holds for its whole call.
  return py::isinstance<IndexedCorpus>(corpus) ? &corpus.cast<const IndexedCorpus &>() : nullptr;
}

// Raises SettingsError for a keyword that chooses or reads texts given with an index, whose
// texts were chosen and read by the options it was built with (where= still takes some).
void RefuseReadingKeywords(const py::kwargs &kwargs,
                           std::initializer_list<const char *> more = {}) {
  // These keywords steer how files are found and decoded, which an index settled when it was
  // built. The check runs before Apply, so the caller gets this message instead of a setter's. A
  // keyword passed as None is let through, since it changes nothing.
  std::vector<const char *> refused = {"mask",        "zip_mask",  "exclude_dirs",
                                       "exclude_ext", "recurse",   "format_in",
                                       "attributes",  "code_page", "tag_suffix"};
  refused.insert(refused.end(), more.begin(), more.end());
  for (const char *name : refused)
    if (kwargs.contains(name) && !kwargs[name].is_none())
      throw SettingsError(std::string(name) +
                          " cannot go with an index: its texts were chosen and read by the "
                          "options it was built with");
}

// The walk of a job on an indexed corpus: the call's own, with the subcorpus's conditions
// before its own, and the call's text names (or else the subcorpus's).
void TakeSubcorpus(const IndexedCorpus &corpus, CorpusWalk &walk) {
  // Inserted at the front, the subcorpus's conditions come before the call's own, and all must
  // hold, so a call's where= narrows the subcorpus and never widens it. The call's text names,
  // when given, replace the subcorpus's instead of adding to them: Corpus(f,
  // text='a*').wordlist(text='b*') reads the texts named b*.
  walk.where.insert(walk.where.begin(), corpus.where.begin(), corpus.where.end());
  if (walk.text_names.empty()) walk.text_names = corpus.text_names;
}

// The texts of a list job: the paths of `corpus`, or its index and subcorpus (after the call's
// keywords are applied).
void CountFrom(const IndexedCorpus *indexed, CorpusCountSettings &count) {
  // For paths the caller already filled the job's corpus and nothing changes. For an index this
  // runs after Apply, so TakeSubcorpus sees whether the call gave text names of its own.
  if (indexed == nullptr) return;
  count.index = indexed->index;
  TakeSubcorpus(*indexed, count.walk);
}

// A string or a list of strings.
std::vector<std::u16string> WidesOf(const py::handle &value) {
  // A single str is one entry; any other iterable gives one entry per item, each through TextOf.
  if (py::isinstance<py::str>(value)) return {WideOf(value)};
  std::vector<std::u16string> texts;
  for (const py::handle item : value) texts.push_back(WideOf(item));
  return texts;
}

int64_t WholeOf(const py::handle &value, const char *name) {
  // Python's bool is a subclass of int, so True passes as 1. A float is refused with TypeError
  // instead of being truncated, and an int beyond int64 fails in the cast.
  if (!py::isinstance<py::int_>(value))
    throw py::type_error(std::string(name) + " wants an int, not " +
                         py::str(py::type::of(value).attr("__name__")).cast<std::string>());
  return value.cast<int64_t>();
}

// The code page of a keyword: 'auto' for a guess per text, else a number (0: the ANSI code
// page) that this system converts. Raises SettingsError (ValueError) otherwise.
uint32_t CodePageOf(const py::handle &value, const char *name) {
  // 'auto' is the only text taken; a number given as text, such as '1252', fails WholeOf's type
  // check with TypeError. A number must lie within 0 to 65535 and be one that CheckCodePage
  // accepts.
  if (py::isinstance<py::str>(value) && value.cast<std::string>() == "auto")
    return kGuessedCodePage;
  const int64_t page = WholeOf(value, name);
  CheckSetting(name, page, 0, 65535);
  CheckCodePage(name, static_cast<uint32_t>(page));
  return static_cast<uint32_t>(page);
}

double RealOf(const py::handle &value, const char *name) {
  // Takes int and float (and bool, being an int), converted to double.
  if (!py::isinstance<py::int_>(value) && !py::isinstance<py::float_>(value))
    throw py::type_error(std::string(name) + " wants a number");
  return value.cast<double>();
}

// "L,R", or a pair (L, R); one number alone stands for both.
std::pair<int64_t, int64_t> PairOf(const py::handle &value, const char *name, int64_t low,
                                   int64_t high) {
  std::optional<int64_t> left, right;
  if (py::isinstance<py::str>(value)) {
    const std::string text = value.cast<std::string>();
    const size_t comma = text.find(',');
    // Without a comma, substr(0, npos) is the whole text and the right side copies the left: '7'
    // means 7 words each side, and '3,5' means three left and five right. ParseInteger's empty
    // answer, for a text it does not take, is reported by the check below with one message.
    left = ParseInteger(text.substr(0, comma), low, high);
    right = comma == std::string::npos ? left : ParseInteger(text.substr(comma + 1), low, high);
  } else if (py::isinstance<py::int_>(value)) {
    left = right = value.cast<int64_t>();
  } else if (py::len(value) == 2) {
    left = value[py::int_(0)].cast<int64_t>();
    right = value[py::int_(1)].cast<int64_t>();
  }
  if (!left || !right)
    throw SettingsError(std::string(name) + " wants L,R (" + std::to_string(low) + " to " +
                        std::to_string(high) + " words left and right), not " +
                        py::repr(value).cast<std::string>());
  return {*left, *right};
}

uint32_t LcidOf(const py::handle &value) {
  const int64_t lcid = WholeOf(value, "locale");
  // The check spans the whole uint32 range, so the cast below keeps the value.
  CheckSetting("locale", lcid, 0, UINT32_MAX);
  return static_cast<uint32_t>(lcid);
}

bool IcuWordsOf(const py::handle &value) {
  // Only the two lower-case names are taken; the caller learns only whether ICU's word break was
  // asked for.
  const std::string name = TextOf(value);
  if (name != "spaces" && name != "icu")
    throw SettingsError("words wants 'spaces' or 'icu', not '" + name + "'");
  return name == "icu";
}

// A keyword argument of a job: its name, what it takes, what it does (with its default), and
// how it sets the job's request. None leaves the default.
template <class Request>
struct Keyword {
  // name is the Python keyword, and set turns its value into the request's settings, raising on a
  // bad value. takes and help only feed DocOf.
  std::string name, takes, help;
  std::function<void(Request &, const py::handle &)> set;
};

template <class Request>
using Keywords = std::vector<Keyword<Request>>;

template <class Request>
void Append(Keywords<Request> &to, const Keywords<Request> &more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Sets the request from the keyword arguments. Raises TypeError for a keyword the job has not.
template <class Request>
void Apply(const Keywords<Request> &keywords, const py::kwargs &kwargs, Request &request) {
  // Keywords are found by a linear search in the table, and the first entry with a name wins.
  // Values are set in the order the caller passed them, so two keywords that write one field leave
  // the later value: concord(..., code_page=1252, codepage=1250) reads 1250.
  for (const auto &[key, value] : kwargs) {
    const std::string name = py::cast<std::string>(key);
    const auto keyword = std::find_if(keywords.begin(), keywords.end(),
                                      [&](const Keyword<Request> &k) { return k.name == name; });
    if (keyword == keywords.end())
      throw py::type_error("unexpected keyword argument '" + name + "'");
    // None leaves the request's default, as the docstrings' name=None signatures promise; a setter
    // never sees None.
    if (!value.is_none()) keyword->set(request, value);
  }
}

// The docstring of a job: its signature with every keyword argument named (which help() and
// inspect.signature read from the lines before "--"), its summary, the keyword arguments one
// per line, and its result. `call` is the job's name and positional parameters: "wordlist(corpus".
template <class Request>
std::string DocOf(const std::string &call, const std::string &summary,
                  const Keywords<Request> &keywords, const std::string &result) {
  // 'wordlist(corpus' with keywords sort and top opens the docstring with 'wordlist(corpus, *,
  // sort=None, top=None)' and a line '--'. Python reads such a first line as the function's text
  // signature. That is why the module switches pybind11's own signatures off while it defines the
  // jobs.
  std::string doc = call + ", *";
  for (const Keyword<Request> &k : keywords) doc += ", " + k.name + "=None";
  doc += ")\n--\n\n" + summary + "\n\nKeyword arguments (None leaves the default):\n";
  for (const Keyword<Request> &k : keywords)
    doc += "  " + k.name + " (" + k.takes + "): " + k.help + "\n";
  return doc + "\n" + result +
         "\nProblems with single texts (unreadable, damaged archive members, .docx files without "
         "a document) do not stop the job: the result's `problems` lists them as (text, problem) "
         "pairs.";
}

// What every corpus job's request has: the lemma and stop lists named, and how they are read.
struct ListFiles {
  std::string lemmas, stop;
  // Locale 0x0409 with ignore_case and allow_commas off, the same starting settings each kind of a
  // Lemmatiser has.
  ListSettings settings{0x0409, false, false};
};

// The lemma and stop lists of the files named; none without files.
// Reads the files, so raises as ListsFromFiles does (a list that cannot be read or yields no
// entry).
std::shared_ptr<const LemmaAndStopLists> ListsOf(const ListFiles &files) {
  // Null when neither list is named, which the job takes as no lists. Otherwise both files are
  // read now, while the interpreter's lock is still held, so a list that cannot be read raises
  // before any text is read. ListsFromFiles takes allow_commas from the settings.
  if (files.lemmas.empty() && files.stop.empty()) return nullptr;
  return std::make_shared<ListsFromFiles>(files.lemmas, files.stop,
                                          ListFileSettings{files.settings.allow_commas, 0});
}

// Names given as "a,b,c" or as a list of str.
std::vector<std::string> NamesOf(const py::handle &value) {
  // Pieces are cut at commas and empty ones dropped: 'word,,pos,' gives word and pos. The loop
  // runs while start <= size and clamps a missing comma to the end. The last piece, or an empty
  // tail after a final comma, is therefore handled like any other.
  std::vector<std::string> names;
  const auto add = [&](const std::string &text) {
    size_t start = 0;
    while (start <= text.size()) {
      const size_t comma = std::min(text.find(',', start), text.size());
      if (comma > start) names.push_back(text.substr(start, comma - start));
      start = comma + 1;
    }
  };
  if (py::isinstance<py::str>(value)) {
    add(TextOf(value));
  } else {
    for (const py::handle &item : value) add(TextOf(item));
  }
  // Only commas, an empty string or an empty list leave no name.
  if (names.empty()) throw SettingsError("attributes wants column names");
  return names;
}

// Conditions given as "KEY=VALUE", a list of them, or a dict {KEY: VALUE}.
std::vector<std::pair<std::string, std::u16string>> KeysAndPatternsOf(const py::handle &value,
                                                                      const char *keyword) {
  std::vector<std::pair<std::string, std::u16string>> conditions;
  const auto add = [&](const std::string &text) {
    const size_t equals = text.find('=');
    // The key and the pattern must both be non-empty: '=x', 'k=' and 'k' are refused. 'k=a=b'
    // keeps 'a=b' as the pattern, since only the first '=' splits.
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
      throw SettingsError(std::string(keyword) + " wants KEY=VALUE, not '" + text + "'");
    conditions.emplace_back(text.substr(0, equals), platform::Utf8ToUtf16(text.substr(equals + 1)));
  };
  if (py::isinstance<py::dict>(value)) {
    // A dict is turned into KEY=VALUE texts so that all three forms pass the same check. Values go
    // through TextOf, so year=1999 becomes the pattern '1999'.
    for (const auto &[key, pattern] : py::reinterpret_borrow<py::dict>(value))
      add(TextOf(key) + "=" + TextOf(pattern));
  } else if (py::isinstance<py::str>(value)) {
    add(TextOf(value));
  } else {
    for (const py::handle &item : value) add(TextOf(item));
  }
  return conditions;
}

// The walking keywords; `walk` gives the request's walk.
template <class Request>
Keywords<Request> WalkKeywords(CorpusWalk &(*walk)(Request &), const CorpusWalk &defaults) {
  // Only for the help texts: an empty mask list is shown as none.
  const auto shown = [](const std::u16string &masks) {
    return masks.empty() ? std::string("none") : platform::Utf16ToUtf8(masks);
  };
  // The setters reach the walk through `walk`, so one table serves every request that keeps a
  // CorpusWalk somewhere; `defaults` only fills the help texts. `walk` is a plain function
  // pointer, to which the callers' captureless lambdas convert.
  return {
      {"mask", "str",
       "files of folders to read, ';'-separated masks (default " + shown(defaults.masks) + ")",
       [walk](Request &r, const py::handle &v) { walk(r).masks = WideOf(v); }},
      {"zip_mask", "str",
       "members of zip archives to read, ';'-separated masks (default " +
           shown(defaults.zip_masks) + ")",
       [walk](Request &r, const py::handle &v) { walk(r).zip_masks = WideOf(v); }},
      {"exclude_dirs", "str", "folders left out at any depth, ';'-separated masks",
       [walk](Request &r, const py::handle &v) { walk(r).exclude_dirs = WideOf(v); }},
      {"exclude_ext", "str", "extensions left out, ';'-separated ('bak;tmp')",
       [walk](Request &r, const py::handle &v) {
         walk(r).exclude_ext = ExtensionsWithDots(WideOf(v));
       }},
      {"recurse", "bool", "read the sub-folders of folders too (default False)",
       [walk](Request &r, const py::handle &v) { walk(r).recurse = v.cast<bool>(); }},
  };
}

// The keywords of the jobs that read texts: how annotated files are read, which texts are
// taken by their metadata.
template <class Request>
Keywords<Request> FormatKeywords(CorpusWalk &(*walk)(Request &)) {
  return {
      {"format_in", "str",
       "read every text as this format (" + CorpusFormatNames() +
           "); default: told by each file's name and content",
       [walk](Request &r, const py::handle &v) {
         // CorpusFormatNamed gives an empty value for an unknown name. It is stored before the
         // check, but the raise ends the call before the request is used.
         const std::string name = TextOf(v);
         walk(r).formats.forced = CorpusFormatNamed(name);
         if (!walk(r).formats.forced)
           throw SettingsError("format_in wants one of " + CorpusFormatNames() + ", not '" + name +
                               "'");
       }},
      {"attributes", "str or list of str",
       "names of a vertical file's columns, the first the word form ('word,pos,lemma'; default: "
       "the file's #attributes comment)",
       [walk](Request &r, const py::handle &v) {
         walk(r).formats.vertical_attributes = NamesOf(v);
       }},
      {"where", "str 'KEY=VALUE', list of them, or dict",
       "only texts whose metadata KEY matches VALUE (wildcards * and ?); all must hold",
       [walk](Request &r, const py::handle &v) { walk(r).where = KeysAndPatternsOf(v, "where"); }},
      {"text", "str or list of str",
       "only texts whose names match one of these masks (wildcards * and ?, as the jobs name "
       "texts: 'folder/a.txt', 'corpus.zip:a.txt', 'file.vrt#id')",
       [walk](Request &r, const py::handle &v) { walk(r).text_names = WidesOf(v); }},
  };
}

// The counting and list keywords of the word-list jobs.
template <class Request>
Keywords<Request> ListKeywords() {
  // The keywords every word-list job shares: wordlist, clusters, keywords and collocates. The
  // setters write r.job.lists and r.files, so any Request used here needs both members.
  Keywords<Request> keywords = {
      {"tag_span", "int", "remove tags <...> of at most this many characters (default 0: keep)",
       [](Request &r, const py::handle &v) {
         // Values outside int32 are clamped, not refused: 2**40 becomes INT32_MAX.
         r.job.lists.count.tag_span = static_cast<int32_t>(
             std::clamp<int64_t>(WholeOf(v, "tag_span"), INT32_MIN, INT32_MAX));
       }},
      {"tag_suffix", "str", "drop each token's part from its last such character on ('/')",
       [](Request &r, const py::handle &v) {
         // An empty text means no suffix and is stored as 0. More than one UTF-16 unit is refused,
         // so a character outside the Basic Multilingual Plane, which takes two units, is refused
         // too.
         const std::u16string suffix = WideOf(v);
         if (suffix.size() > 1) throw SettingsError("tag_suffix wants one character");
         r.job.lists.count.tag_suffix = suffix.empty() ? char16_t{0} : suffix[0];
       }},
      {"code_page", "int or 'auto'",
       "code page of 8-bit texts (default 0: the ANSI code page), or 'auto' for a guess per text",
       [](Request &r, const py::handle &v) {
         r.job.lists.count.code_page = CodePageOf(v, "code_page");
       }},
      {"words", "str",
       "'spaces' (default: runs of letters and digits) or 'icu' (ICU's word break, for scripts "
       "written without spaces)",
       [](Request &r, const py::handle &v) { r.job.lists.count.icu_words = IcuWordsOf(v); }},
      {"allowed", "str", "characters allowed inside words, such as ' or - (\"don't\" one word)",
       [](Request &r, const py::handle &v) { r.job.lists.count.allowed = WideOf(v); }},
      {"by", "str",
       "what is listed: 'word' (the words by the word rule; the default), 'form' (the tokens of "
       "annotated texts), or an attribute of theirs: 'lemma', 'pos', ...",
       [](Request &r, const py::handle &v) {
         r.job.lists.count.by = TextOf(v);
         // Any non-empty name is taken here; the setter checks no attribute names.
         if (r.job.lists.count.by.empty())
           throw SettingsError("by wants 'word', 'form' or an attribute's name");
       }},
      {"lemmas", "path", "merge the forms of each headword of this lemma list into one entry",
       [](Request &r, const py::handle &v) { r.files.lemmas = PathOf(v); }},
      {"stop", "path", "leave out the words of this stop list",
       [](Request &r, const py::handle &v) { r.files.stop = PathOf(v); }},
      {"show", "str",
       "how entries are shown: 'lower' (default), 'upper', or 'first' (spelled as first met)",
       [](Request &r, const py::handle &v) {
         const std::string name = TextOf(v);
         const std::optional<WordsShown> shown = WordsShownNamed(name);
         if (!shown)
           throw SettingsError("show wants 'lower', 'upper' or 'first', not '" + name + "'");
         r.job.lists.shown = *shown;
       }},
      {"locale", "int", "locale of collocates' node search (default 0x0409)",
       [](Request &r, const py::handle &v) { r.files.settings.lcid = LcidOf(v); }},
      {"ignore_case", "bool",
       "kept for older scripts: lists are always looked up as the words are counted",
       [](Request &r, const py::handle &v) { r.files.settings.ignore_case = v.cast<bool>(); }},
      {"allow_commas", "bool", "commas belong to list entries instead of separating them",
       [](Request &r, const py::handle &v) { r.files.settings.allow_commas = v.cast<bool>(); }},
  };
  // The walking and format keywords come after the list ones. All of them write lists.count.walk,
  // the walk by which the list jobs read their texts.
  Append(keywords,
         WalkKeywords<Request>([](Request &r) -> CorpusWalk & { return r.job.lists.count.walk; },
                               CorpusWalk{}));
  Append(keywords, FormatKeywords<Request>(
                       [](Request &r) -> CorpusWalk & { return r.job.lists.count.walk; }));
  return keywords;
}

template <class Request>
Keyword<Request> ThreadsKeyword() {
  // The count is stored unchecked. Each job that takes it checks it against 0 to kMostWorkers
  // before WorkersFor converts it.
  return {"threads", "int",
          "read and count the texts on this many threads, 0 to 64 (default 0: one per core; 1: "
          "one after another); the results are the same",
          [](Request &r, const py::handle &v) { r.threads = WholeOf(v, "threads"); }};
}

// The locale of the texts of a request whose settings say it (lcid, lcid_given).
template <class Request>
Keyword<Request> TextLocaleKeyword() {
  // lcid_given records that the caller chose a locale. That is how the jobs tell an explicit
  // 0x0409 from the default when they derive the code page from it.
  return {"locale", "int",
          "locale of the texts (default 0x0409); 8-bit texts are read in its code page",
          [](Request &r, const py::handle &v) {
            r.settings.lcid = LcidOf(v);
            r.settings.lcid_given = true;
          }};
}

// The walk without sub-folders, as qv7 walks unless asked for them.
CorpusWalk WalkOfFolderOnly(CorpusWalk walk) {
  // The jobs start from this walk; recurse=True turns the sub-folders back on.
  walk.recurse = false;
  return walk;
}

// The problems a job reports, kept for its result.
struct Problems {
  std::vector<TextProblem> list;
  // The sink captures `this`, so the Problems object must outlive the job; every job keeps it on
  // its stack around Released. The sink is called from the job without the interpreter's lock, and
  // only appends C++ values.
  ProblemSink Sink() {
    return [this](const TextProblem &problem) { list.push_back(problem); };
  }
  // Runs the job as RunReleased does. A job that could read none of its texts raises
  // qv7.Failure with the first few problems in its message, since there is no result to carry
  // them.
  template <class Job>
  auto Released(Job &&job) -> decltype(job()) {
    // Only NoTextRead is caught, and only after RunReleased has taken the lock back; anything
    // else, a signal handler's exception included, passes unchanged. With five problems the
    // message becomes the error's text followed by ': a: p1; b: p2; c: p3; and 2 more'.
    try {
      return RunReleased(std::forward<Job>(job));
    } catch (const NoTextRead &error) {
      std::string message = error.what();
      constexpr size_t kShown = 3;
      for (size_t i = 0; i < std::min(list.size(), kShown); ++i)
        message += (i == 0 ? ": " : "; ") + list[i].text + ": " + list[i].problem;
      if (list.size() > kShown)
        message += "; and " + std::to_string(list.size() - kShown) + " more";
      // platform::Error reaches the module's translator, which raises it as qv7.Failure.
      throw platform::Error(message);
    }
  }
};

// ---------------------------------------------------------------- records and tables

template <class Record>
struct Column {
  std::string name;
  // Turns one row's value into a Python object. The same getters serve the record's attributes,
  // _asdict, repr and to_frame.
  std::function<py::object(const Record &)> get;
};

// The rows of a job, its totals, the columns its frames have and the problems met.
template <class Record>
struct Table {
  std::vector<Record> rows;
  // Filled by each job with its totals and returned by the info property.
  py::dict info;
  std::vector<Column<Record>> columns;
  std::vector<TextProblem> problems;
};

template <class Record>
py::object Frame(const Table<Record> &table) {
  // pandas is imported only when a frame is asked for, so the module itself does not need it. A
  // failed import is raised as ImportError with a message of its own.
  py::module_ pandas;
  try {
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set &) {
    throw py::import_error("to_frame() needs pandas, which is not installed");
  }
  py::dict data;
  py::list names;
  for (const Column<Record> &column : table.columns) {
    // Built column by column: each getter runs once per row. The names list passed as columns
    // keeps the table's column order in the frame.
    py::list values(table.rows.size());
    for (size_t i = 0; i < table.rows.size(); ++i) values[i] = column.get(table.rows[i]);
    data[py::str(column.name)] = values;
    names.append(column.name);
  }
  return pandas.attr("DataFrame")(data, py::arg("columns") = names);
}

// Binds a record type (read-only attributes, repr, _asdict) and its table type (a sequence of
// records with info, columns, problems and to_frame).
// The columns a record has besides its fields (the attributes of a concordance line in an
// annotated text, a text's metadata), added to its dict.
template <class Record>
using ExtraColumns = std::function<void(const Record &, py::dict &)>;

template <class Record>
void BindTable(py::module_ &m, const char *record_name, const char *table_name,
               const std::vector<Column<Record>> &fields, ExtraColumns<Record> extra = {}) {
  // Each field becomes a read-only property. The getters are copied into every lambda, so the
  // vector passed in need not outlive the binding.
  py::class_<Record> record(m, record_name);
  for (const Column<Record> &field : fields)
    record.def_property_readonly(field.name.c_str(), field.get);
  // Holds the fields in their order, then the extra columns.
  record.def("_asdict", [fields, extra](const Record &r) {
    py::dict d;
    for (const Column<Record> &field : fields) d[py::str(field.name)] = field.get(r);
    if (extra) extra(r, d);
    return d;
  });
  // extra() exists only on the record types bound with extra columns.
  if (extra)
    record.def(
        "extra",
        [extra](const Record &r) {
          py::dict d;
          extra(r, d);
          return d;
        },
        "The columns of this record besides its fields: a concordance line's token attributes, "
        "a text's metadata (as meta_KEY).");
  // Prints as WordListRow(rank=1, word='the', freq=...), each value through its Python repr; the
  // extra columns are left out.
  record.def("__repr__", [fields, record_name = std::string(record_name)](const Record &r) {
    std::string text = record_name + "(";
    for (size_t i = 0; i < fields.size(); ++i)
      text += (i ? ", " : "") + fields[i].name + "=" +
              py::repr(fields[i].get(r)).template cast<std::string>();
    return text + ")";
  });
  using T = Table<Record>;
  // Records are handed out by reference: __getitem__ with reference_internal and __iter__ with
  // keep_alive. A record or an iterator therefore keeps its table alive instead of copying rows.
  py::class_<T>(m, table_name)
      .def("__len__", [](const T &t) { return t.rows.size(); })
      .def(
          "__getitem__",
          [](const T &t, py::ssize_t i) -> const Record & {
            // Negative indexes count from the end as in Python, so -1 is the last row; anything
            // still out of range raises IndexError.
            const auto n = static_cast<py::ssize_t>(t.rows.size());
            if (i < 0) i += n;
            if (i < 0 || i >= n) throw py::index_error("record index out of range");
            return t.rows[static_cast<size_t>(i)];
          },
          py::return_value_policy::reference_internal)
      .def(
          "__iter__", [](const T &t) { return py::make_iterator(t.rows.begin(), t.rows.end()); },
          py::keep_alive<0, 1>())
      .def_property_readonly("info", [](const T &t) { return t.info; })
      .def_property_readonly("columns",
                             [](const T &t) {
                               std::vector<std::string> names;
                               for (const auto &c : t.columns) names.push_back(c.name);
                               return names;
                             })
      .def_property_readonly(
          "problems",
          [](const T &t) {
            py::list problems;
            for (const TextProblem &p : t.problems)
              problems.append(py::make_tuple(p.text, p.problem));
            return problems;
          },
          "The problems with single texts that the job skipped, as (text, problem) pairs in the "
          "order met.")
      .def("to_frame", &Frame<Record>, "The rows as a pandas DataFrame (needs pandas).")
      .def("__repr__", [table_name = std::string(table_name)](const T &t) {
        return "<" + table_name + " of " + std::to_string(t.rows.size()) + " rows>";
      });
}

template <class Record, class Value>
Column<Record> Field(const char *name, Value Record::*member) {
  // Reads the member through a member pointer and converts it with py::cast, so the member's type
  // needs a pybind11 conversion.
  return {name, [member](const Record &r) { return py::cast(r.*member); }};
}

template <class Record, class Get>
Column<Record> Computed(const char *name, Get get) {
  // For values not stored as plain members of the record. The getter's result is cast, e.g. a
  // UTF-16 word converted to UTF-8 first.
  return {name, [get](const Record &r) { return py::cast(get(r)); }};
}

// ---------------------------------------------------------------- word lists

struct WordListRequest {
  // The word-list job's settings plus what the Python call adds: the list files, read only when
  // the job runs, and the thread count as given, checked then.
  WordListJob job;
  ListFiles files;
  int64_t threads = 0;
};

// clusters has no threads keyword: WordListOf counts clusters on one thread whatever the count.
Keywords<WordListRequest> WordListKeywords(bool clusters) {
  using R = WordListRequest;
  Keywords<R> keywords = {
      {"sort", "str", "'freq' (default: frequency descending, then alphabetical) or 'alpha'",
       [](R &r, const py::handle &v) {
         const std::string sort = TextOf(v);
         if (sort != "freq" && sort != "alpha")
           throw SettingsError("sort wants 'freq' or 'alpha', not '" + sort + "'");
         r.job.listing.by_freq = sort == "freq";
       }},
      {"order", "str",
       "with sort='alpha': a user's alphabet, letters separated by commas ('a,b,c,ch,d'); words "
       "are compared in lower case",
       [](R &r, const py::handle &v) { r.job.listing.order = WideOf(v); }},
      {"min_freq", "int", "list only entries met at least this often (default 1)",
       [](R &r, const py::handle &v) { r.job.listing.min_freq = WholeOf(v, "min_freq"); }},
      {"min_len", "int", "list only entries at least this many characters long (default 1)",
       [](R &r, const py::handle &v) { r.job.listing.min_len = WholeOf(v, "min_len"); }},
      {"top", "int", "list at most this many entries (default all)",
       [](R &r, const py::handle &v) { r.job.listing.top = WholeOf(v, "top"); }},
  };
  Append(keywords, ListKeywords<R>());
  if (!clusters) keywords.push_back(ThreadsKeyword<R>());
  return keywords;
}

// n is 1 for wordlist and the cluster size for clusters. With an index the corpus paths stay
// empty: CountFrom points the count at the index once the keywords are applied.
WordListRequest WordListRequestOf(const py::object &corpus, int32_t n) {
  WordListRequest request;
  if (!IndexedOf(corpus)) request.job.corpus = PathsOf(corpus);
  request.job.lists.count.n = n;
  request.job.lists.count.walk = WalkOfFolderOnly(CorpusWalk{});
  request.job.lists.texts_counted_only = true;
  return request;
}

std::vector<Column<WordListRow>> WordListFields() {
  return {Field("rank", &WordListRow::rank),   Field("word", &WordListRow::word),
          Field("freq", &WordListRow::freq),   Field("percent", &WordListRow::percent),
          Field("texts", &WordListRow::texts), Field("forms", &WordListRow::forms)};
}

Table<WordListRow> WordListOf(WordListRequest &request) {
  // The check runs here rather than in the setter, so the default 0 passes through it too. For n
  // above 1 the count runs on one thread; otherwise WorkersFor gives the workers, 0 meaning one
  // per core.
  CheckSetting("threads", request.threads, 0, kMostWorkers);
  request.job.lists.count.threads =
      request.job.lists.count.n > 1 ? 1 : WorkersFor(static_cast<int32_t>(request.threads));
  const auto lists = ListsOf(request.files);
  request.job.lists.lists = lists;
  Problems problems;
  // The sink appends each problem to problems.list, which the table takes over; the job returns
  // its rows and totals.
  WordListResult result = problems.Released([&] {
    return RunWordListJob(request.job, {problems.Sink(), nullptr});
  });
  Table<WordListRow> table{std::move(result.rows), {}, WordListFields(), std::move(problems.list)};
  table.info["texts"] = result.texts;
  table.info["tokens"] = result.tokens;
  table.info["types"] = result.types;
  return table;
}

Table<WordListRow> Wordlist(const py::object &corpus, const py::kwargs &kwargs) {
  WordListRequest request = WordListRequestOf(corpus, 1);
  // Runs before Apply, so that a caller with an index gets the index's message for mask and its
  // like, not a setter's error.
  if (IndexedOf(corpus)) RefuseReadingKeywords(kwargs);
  Apply(WordListKeywords(false), kwargs, request);
  CountFrom(IndexedOf(corpus), request.job.lists.count);
  return WordListOf(request);
}

Table<WordListRow> Clusters(const py::object &corpus, int64_t n, const py::kwargs &kwargs) {
  // Checked before anything else; the 2 to 8 range lets the cast to int32 keep the value.
  CheckSetting("n", n, 2, 8);
  WordListRequest request = WordListRequestOf(corpus, static_cast<int32_t>(n));
  if (IndexedOf(corpus)) RefuseReadingKeywords(kwargs);
  Apply(WordListKeywords(true), kwargs, request);
  CountFrom(IndexedOf(corpus), request.job.lists.count);
  return WordListOf(request);
}

// ---------------------------------------------------------------- keywords

struct KeywordsRequest {
  KeywordsJob job;
  ListFiles files;
  int64_t threads = 0;
};

Keywords<KeywordsRequest> KeywordsKeywords() {
  using R = KeywordsRequest;
  Keywords<R> keywords = {
      {"min_freq", "int", "score only words met at least this often in the target (default 1)",
       [](R &r, const py::handle &v) { r.job.keys.min_freq = WholeOf(v, "min_freq"); }},
      {"max_p", "float", "list only words whose p is at most this (default 0.000001)",
       [](R &r, const py::handle &v) { r.job.keys.max_p = RealOf(v, "max_p"); }},
      {"min_bic", "float", "list only words whose BIC score is at least this",
       [](R &r, const py::handle &v) { r.job.keys.min_bic = RealOf(v, "min_bic"); }},
      {"top", "int", "list at most this many words (default all)",
       [](R &r, const py::handle &v) { r.job.keys.top = WholeOf(v, "top"); }},
      {"negative", "bool", "also list the words less frequent in the target than expected",
       [](R &r, const py::handle &v) { r.job.keys.negative = v.cast<bool>(); }},
      {"include_absent", "bool", "with negative=True: also the words met only in the reference",
       [](R &r, const py::handle &v) { r.job.keys.include_absent = v.cast<bool>(); }},
      {"sort", "str", "'ll' (default), 'bic', 'log_ratio' or 'pct_diff', largest first",
       [](R &r, const py::handle &v) {
         const std::string sort = TextOf(v);
         const std::optional<KeySort> named = KeySortNamed(sort);
         if (!named)
           throw SettingsError("sort wants 'll', 'bic', 'log_ratio' or 'pct_diff', not '" + sort +
                               "'");
         r.job.keys.sort = *named;
       }},
  };
  Append(keywords, ListKeywords<R>());
  keywords.push_back(ThreadsKeyword<R>());
  return keywords;
}

struct KeywordRecord {
  KeyRow row;
};

std::vector<Column<KeywordRecord>> KeywordFields() {
  using R = KeywordRecord;
  return {Computed<R>("word", [](const R &r) { return platform::Utf16ToUtf8(r.row.word); }),
          Computed<R>("freq_target", [](const R &r) { return r.row.freq[0]; }),
          Computed<R>("freq_ref", [](const R &r) { return r.row.freq[1]; }),
          Computed<R>("size_target", [](const R &r) { return r.row.size[0]; }),
          Computed<R>("size_ref", [](const R &r) { return r.row.size[1]; }),
          Computed<R>("ll", [](const R &r) { return FiniteSingle(r.row.ll); }),
          Computed<R>("bic", [](const R &r) { return FiniteSingle(r.row.bic); }),
          Computed<R>("log_ratio", [](const R &r) { return FiniteSingle(r.row.log_ratio); }),
          Computed<R>("pct_diff", [](const R &r) { return FiniteSingle(r.row.pct_diff); }),
          Computed<R>("p", [](const R &r) { return FiniteDouble(r.row.p); }),
          Computed<R>("texts", [](const R &r) { return r.row.texts; }),
          Computed<R>("dispersion", [](const R &r) { return FiniteSingle(r.row.dispersion); })};
}

Table<KeywordRecord> Keywords_(const py::object &target, const py::object &reference,
                               const py::kwargs &kwargs) {
  KeywordsRequest request;
  const IndexedCorpus *indexed_target = IndexedOf(target);
  const IndexedCorpus *indexed_reference = IndexedOf(reference);
  // Either side may be paths or a Corpus, independently; an indexed side leaves its paths empty.
  if (!indexed_target) request.job.target = PathsOf(target);
  if (!indexed_reference) request.job.keys.references = PathsOf(reference);
  request.job.lists.count.walk = WalkOfFolderOnly(CorpusWalk{});
  // Refused when either side is indexed, since the call's one walk applies to both sides.
  if (indexed_target || indexed_reference) RefuseReadingKeywords(kwargs);
  Apply(KeywordsKeywords(), kwargs, request);
  // The call's walk takes the texts of both corpora, each indexed one within its subcorpus.
  request.job.reference_walk = request.job.lists.count.walk;
  // The reference walk is a copy of the call's walk, so the reference subcorpus's conditions go
  // into that copy only. The target's conditions are added to the count's walk by CountFrom after
  // it.
  if (indexed_reference) {
    request.job.reference_index = indexed_reference->index;
    TakeSubcorpus(*indexed_reference, *request.job.reference_walk);
  }
  CountFrom(indexed_target, request.job.lists.count);
  CheckSetting("threads", request.threads, 0, kMostWorkers);
  // No n here, so the workers asked for are used as they come.
  request.job.lists.count.threads = WorkersFor(static_cast<int32_t>(request.threads));
  const auto lists = ListsOf(request.files);
  request.job.lists.lists = lists;
  Problems problems;
  KeywordsResult result = problems.Released([&] {
    return RunKeywordsJob(request.job, {problems.Sink(), nullptr});
  });
  Table<KeywordRecord> table{{}, {}, KeywordFields(), std::move(problems.list)};
  table.rows.reserve(result.rows.size());
  // Each KeyRow is moved into a KeywordRecord, the type bound to Python.
  for (KeyRow &row : result.rows) table.rows.push_back({std::move(row)});
  table.info["size_target"] = result.size_target;
  table.info["size_ref"] = result.size_ref;
  table.info["texts_target"] = result.texts_target;
  table.info["texts_ref"] = result.texts_ref;
  return table;
}

// ---------------------------------------------------------------- collocates

struct CollocatesRequest {
  CollocatesJob job;
  ListFiles files;
};

Keywords<CollocatesRequest> CollocatesKeywords() {
  using R = CollocatesRequest;
  Keywords<R> keywords = {
      {"span", "str 'L,R' or (L, R)", "words to the left and right of each hit (default '5,5')",
       [](R &r, const py::handle &v) {
         // PairOf checks 0 to 100 for a text. A span of 0,0 is refused here, as it leaves the node
         // without neighbours.
         const auto [left, right] = PairOf(v, "span", 0, 100);
         if (left + right == 0) throw SettingsError("span wants L,R, not both 0");
         r.job.collocates.left = static_cast<int32_t>(left);
         r.job.collocates.right = static_cast<int32_t>(right);
       }},
      {"min_freq", "int", "list only collocates met at least this often in the corpus (default 1)",
       [](R &r, const py::handle &v) { r.job.collocates.min_freq = WholeOf(v, "min_freq"); }},
      {"min_joint", "int", "list only collocates met at least this often near the node (default 1)",
       [](R &r, const py::handle &v) { r.job.collocates.min_joint = WholeOf(v, "min_joint"); }},
      {"measure", "str",
       "sort by 'joint' (default), 'dice', 'mi', 'mi3', 'z', 'll', 't' or 'log_ratio', largest "
       "first",
       [](R &r, const py::handle &v) {
         const std::string measure = TextOf(v);
         const std::optional<int32_t> named = MeasureNamed(measure);
         if (!named)
           throw SettingsError(
               "measure wants 'joint', 'dice', 'mi', 'mi3', 'z', 'll', 't' or 'log_ratio', not '" +
               measure + "'");
         r.job.collocates.measure = *named;
       }},
      {"top", "int", "list at most this many collocates (default all)",
       [](R &r, const py::handle &v) { r.job.collocates.top = WholeOf(v, "top"); }},
  };
  Append(keywords, ListKeywords<R>());
  // The locale is the node's search's too.
  for (Keyword<R> &keyword : keywords)
    if (keyword.name == "locale") {
      // ListKeywords' locale sets only the lists' locale. Here it is replaced, so that one value
      // sets both the lists' locale and the node's search.
      keyword.help = "locale of the node's search and of the lists (default 0x0409)";
      keyword.set = [](R &r, const py::handle &v) {
        r.files.settings.lcid = r.job.collocates.lcid = LcidOf(v);
      };
    }
  return keywords;
}

struct CollocateEntry {
  CollocateRecord row;
  int32_t left = 0;  // positions left of the node in row.at
};

std::string PositionName(const CollocateEntry &e, size_t i) {
  // The slots left of the node count down towards it: with left 5, slot 0 is L5, slot 4 is L1 and
  // slot 5 is R1.
  const auto k = static_cast<int32_t>(i);
  return k < e.left ? "L" + std::to_string(e.left - k) : "R" + std::to_string(k - e.left + 1);
}

std::vector<Column<CollocateEntry>> CollocateFields() {
  using R = CollocateEntry;
  std::vector<Column<R>> fields = {Computed<R>("collocate", [](const R &r) { return r.row.word; }),
                                   Computed<R>("freq", [](const R &r) { return r.row.freq; }),
                                   Computed<R>("joint", [](const R &r) { return r.row.joint; }),
                                   {"positions", [](const R &r) {
                                      py::dict d;
                                      for (size_t i = 0; i < r.row.at.size(); ++i)
                                        d[py::str(PositionName(r, i))] = r.row.at[i];
                                      return py::object(d);
                                    }}};
  // One column per relationship measure, in the order of kMeasureKeys, after positions and before
  // texts.
  for (size_t m = 0; m < kRelationshipMeasureCount; ++m)
    fields.push_back(
        Computed<R>(kMeasureKeys[m], [m](const R &r) { return FiniteSingle(r.row.measures[m]); }));
  fields.push_back(Computed<R>("texts", [](const R &r) { return r.row.texts; }));
  return fields;
}

// The frame's columns: the positions spread out as L5 ... L1, R1 ... R5, as qv7 prints them.
std::vector<Column<CollocateEntry>> CollocateColumns(const CollocateSettings &s) {
  using R = CollocateEntry;
  // The frame keeps the first three fields (collocate, freq, joint) and replaces the fourth,
  // positions, with one column per slot. It then appends the rest from the fifth on: span 2,1
  // gives L2, L1, R1 between joint and the first measure.
  std::vector<Column<R>> fields = CollocateFields(), columns(fields.begin(), fields.begin() + 3);
  for (size_t i = 0; i < static_cast<size_t>(s.left + s.right); ++i) {
    const std::string name = i < static_cast<size_t>(s.left)
                                 ? "L" + std::to_string(s.left - static_cast<int32_t>(i))
                                 : "R" + std::to_string(static_cast<int32_t>(i) - s.left + 1);
    // Reads slot i of the row's at, which therefore has to hold left + right slots, as the
    // settings give them.
    columns.push_back({name, [i](const R &r) { return py::cast(r.row.at[i]); }});
  }
  columns.insert(columns.end(), fields.begin() + 4, fields.end());
  return columns;
}

Table<CollocateEntry> Collocates(const py::object &corpus, const std::string &node,
                                 const py::kwargs &kwargs) {
  CollocatesRequest request;
  const IndexedCorpus *indexed = IndexedOf(corpus);
  if (!indexed) request.job.corpus = PathsOf(corpus);
  request.job.collocates.node = node;
  request.job.lists.count.walk = WalkOfFolderOnly(CorpusWalk{});
  if (indexed) RefuseReadingKeywords(kwargs);
  Apply(CollocatesKeywords(), kwargs, request);
  CountFrom(indexed, request.job.lists.count);
  const auto lists = ListsOf(request.files);
  request.job.lists.lists = lists;
  Problems problems;
  CollocatesResult result = problems.Released([&] {
    return RunCollocatesJob(request.job, {problems.Sink(), nullptr});
  });
  // Read after the job, with left and right as the keywords set them; each row keeps s.left to
  // name its positions.
  const CollocateSettings &s = request.job.collocates;
  Table<CollocateEntry> table{{}, {}, CollocateColumns(s), std::move(problems.list)};
  table.rows.reserve(result.rows.size());
  for (CollocateRecord &row : result.rows) table.rows.push_back({std::move(row), s.left});
  table.info["node"] = node;
  table.info["a"] = result.a;
  table.info["N"] = result.N;
  table.info["texts"] = result.texts;
  table.info["span"] = py::make_tuple(s.left, s.right);
  return table;
}

// ---------------------------------------------------------------- concordance

struct ConcordRequest {
  ConcordSettings settings;
  // Held apart from the settings so that Concord can apply a given code page after the one the
  // locale gives, in whatever order the keywords came.
  std::optional<uint32_t> code_page;  // the caller's, when given
  bool seeded = false;                // seed= was given
};

Keywords<ConcordRequest> ConcordKeywords() {
  using R = ConcordRequest;
  Keywords<R> keywords = {
      {"width", "int", "units of context on each side (default 50)",
       [](R &r, const py::handle &v) {
         const int64_t width = WholeOf(v, "width");
         CheckSetting("width", width, 0, 10000);
         r.settings.width = static_cast<size_t>(width);
       }},
      {"sort", "str",
       "'pos' (text order, the default), 'file', or up to three levels of words around the hit, "
       "'leftN' or 'rightN' (N 1 to 9), or of the hit itself, 'hit'; '-' before one for "
       "descending: 'right1,right2,-left1'; words compare by the locale's collation, case "
       "ignored; ties keep text order",
       [](R &r, const py::handle &v) {
         const std::string sort = TextOf(v);
         // SetConcordSort parses the text and stores its levels; false means the text was not
         // understood.
         if (!SetConcordSort(sort, r.settings))
           throw SettingsError(
               "sort wants 'pos', 'file' or up to three of 'leftN', 'rightN' (N 1 to 9) and "
               "'hit' ('-' for descending), not '" +
               sort + "'");
       }},
      {"from_", "int", "the rows from this row of the whole sorted concordance on (from 0)",
       [](R &r, const py::handle &v) {
         r.settings.from = WholeOf(v, "from_");
         // The trailing underscore is there because from is a reserved word in Python.
         CheckSetting("from_", r.settings.from, 0, INT64_MAX);
       }},
      {"count", "int", "at most this many rows (with from_, a page; default all)",
       [](R &r, const py::handle &v) {
         r.settings.count = WholeOf(v, "count");
         CheckSetting("count", r.settings.count, 0, INT64_MAX);
       }},
      {"sample", "int",
       "only this many hits drawn at random, without replacement, from all hits (then sorted "
       "by sort, text order by default)",
       [](R &r, const py::handle &v) {
         r.settings.sample = WholeOf(v, "sample");
         // sample starts at 1, so that 0 keeps meaning no sample, which Concord checks for seed
         // and total.
         CheckSetting("sample", r.settings.sample, 1, INT64_MAX);
       }},
      {"seed", "int",
       "the seed of sample, 0 to 2**63-1 (default 0): the same seed and texts, the same sample",
       [](R &r, const py::handle &v) {
         const int64_t seed = WholeOf(v, "seed");
         CheckSetting("seed", seed, 0, INT64_MAX);
         r.settings.seed = static_cast<uint64_t>(seed);
         // seeded tells an explicit seed=0 from no seed, so that Concord can refuse a seed given
         // without a sample.
         r.seeded = true;
       }},
      {"total", "bool",
       "only the totals: a Concordance without lines, its info holding the hits and the texts "
       "with hits",
       [](R &r, const py::handle &v) { r.settings.totals_only = v.cast<bool>(); }},
      {"case", "bool", "case-sensitive search",
       [](R &r, const py::handle &v) { r.settings.case_sensitive = v.cast<bool>(); }},
      {"limit", "int", "at most this many hits of each search word in each text (default 0: all)",
       [](R &r, const py::handle &v) {
         const int64_t limit = WholeOf(v, "limit");
         CheckSetting("limit", limit, 0, INT32_MAX);
         r.settings.limit = static_cast<int32_t>(limit);
       }},
      {"skip_punctuation", "bool", "punctuation between the words of a phrase is passed over",
       [](R &r, const py::handle &v) { r.settings.skip_punctuation = v.cast<bool>(); }},
      {"allowed", "str", "characters allowed inside words, such as - or '",
       [](R &r, const py::handle &v) { r.settings.allowed = WideOf(v); }},
      {"context", "str", "keep only hits with this word nearby (see horizon)",
       [](R &r, const py::handle &v) { r.settings.context_word = WideOf(v); }},
      {"horizon", "str 'L,R' or (L, R)",
       "words to the left and right searched for the context word (default '5,5')",
       [](R &r, const py::handle &v) {
         const auto [left, right] = PairOf(v, "horizon", 0, 1000);
         r.settings.horizon_left = static_cast<int32_t>(left);
         r.settings.horizon_right = static_cast<int32_t>(right);
       }},
      TextLocaleKeyword<R>(),
      {"code_page", "int or 'auto'",
       "the code page of 8-bit texts (0: the ANSI code page), or 'auto' for a guess per text",
       [](R &r, const py::handle &v) { r.code_page = CodePageOf(v, "code_page"); }},
      {"tag_suffix", "str",
       "drop each token's part from its last such character on ('/'): tags are hidden and "
       "words matched without them",
       [](R &r, const py::handle &v) {
         const std::u16string suffix = WideOf(v);
         if (suffix.size() > 1) throw SettingsError("tag_suffix wants one character");
         r.settings.tag_suffix = suffix.empty() ? char16_t{0} : suffix[0];
       }},
      {"codepage", "int or 'auto'", "the same as code_page (an older name)",
       [](R &r, const py::handle &v) { r.code_page = CodePageOf(v, "codepage"); }},
      {"bytes", "bool", "search 8-bit texts as bytes in their code page",
       [](R &r, const py::handle &v) { r.settings.bytes = v.cast<bool>(); }},
      {"regex", "str or list of str",
       "ICU regular expressions searched instead of search words, each a search of its own",
       [](R &r, const py::handle &v) { r.settings.regexes = WidesOf(v); }},
      {"cql", "str",
       "a CQL query (docs/cql.md) searched in annotated texts instead of search words: each hit "
       "a line from its first token's start to its last token's end",
       [](R &r, const py::handle &v) { r.settings.cql = platform::Utf16ToUtf8(WideOf(v)); }},
      {"regex_timeout", "int",
       "seconds each regular expression, search word or CQL query may take per text (default 10)",
       [](R &r, const py::handle &v) {
         const int64_t seconds = WholeOf(v, "regex_timeout");
         CheckSetting("regex_timeout", seconds, 1, 86400);
         // Stored in milliseconds, so 10 seconds become 10000; the range stops at one day.
         r.settings.regex_timeout_ms = 1000 * seconds;
       }},
      {"words", "str",
       "'spaces' (default) or 'icu': search words, phrases and the context word match whole "
       "words of ICU's word break, for scripts written without spaces",
       [](R &r, const py::handle &v) { r.settings.icu_words = IcuWordsOf(v); }},
      {"attr", "str 'ATTR=VALUE', list of them, or dict",
       "keep only hits on tokens of annotated texts whose attribute matches VALUE (wildcards * "
       "and ?, '==VALUE==' for case; all must hold), e.g. 'pos=NN*'",
       [](R &r, const py::handle &v) {
         r.settings.attribute_filters = KeysAndPatternsOf(v, "attr");
       }},
  };
  // Concord's walk is settings.walk; dispersion takes the same table through DispersionKeywords.
  Append(keywords,
         WalkKeywords<R>([](R &r) -> CorpusWalk & { return r.settings.walk; }, CorpusWalk{}));
  Append(keywords, FormatKeywords<R>([](R &r) -> CorpusWalk & { return r.settings.walk; }));
  return keywords;
}

// One concordance line, kept compact: a run of the whole Brown corpus gives a million of them.
struct ConcordRecord {
  std::string file;
  std::array<int32_t, kConcordNumberCount> numbers{};  // in the order of ConcordColumns
  std::string left, hit, right;
  // Of a hit in an annotated text: the attributes of its token, each a column of its own.
  std::vector<std::pair<std::string, std::string>> attributes;
};

// The value of a record's attribute; None when it has none of that name.
py::object AttributeOf(const ConcordRecord &record, const std::string &name) {
  for (const auto &[key, value] : record.attributes)
    if (key == name) return py::str(value);
  return py::none();
}

// The record's fields, one per column of ConcordColumns.
std::vector<Column<ConcordRecord>> ConcordFields() {
  using R = ConcordRecord;
  std::vector<Column<R>> fields;
  const auto &columns = ConcordColumns();
  // Maps ConcordColumns by position: the first is the file, the last three are left, hit and
  // right, and each column between reads numbers[c - 1]. With ten columns, columns 1 to 6 read
  // numbers[0] to numbers[5]. ConcordColumns thus needs at least four columns, and no more than
  // kConcordNumberCount between the first and the last three.
  for (size_t c = 0; c < columns.size(); ++c) {
    const char *name = columns[c].name;
    if (c == 0) {
      fields.push_back(Field(name, &R::file));
    } else if (c == columns.size() - 3) {
      fields.push_back(Field(name, &R::left));
    } else if (c == columns.size() - 2) {
      fields.push_back(Field(name, &R::hit));
    } else if (c == columns.size() - 1) {
      fields.push_back(Field(name, &R::right));
    } else {
      fields.push_back(Computed<R>(name, [c](const R &r) { return r.numbers[c - 1]; }));
    }
  }
  return fields;
}

ConcordRecord RecordOf(ConcordLine &&line, const std::string &text) {
  // Follows ConcordRecord's member order: file, numbers, left, hit, right, attributes. The line's
  // middle becomes the hit.
  return {text,
          ConcordNumbers(line.hit),
          std::move(line.left),
          std::move(line.middle),
          std::move(line.right),
          std::move(line.attributes)};
}

// The request of a search job (concord, dispersion) on paths or on an index's subcorpus.
ConcordRequest SearchRequestOf(const py::object &corpus, const py::object &search_words,
                               const py::kwargs &kwargs, const Keywords<ConcordRequest> &keywords) {
  ConcordRequest request;
  const IndexedCorpus *indexed = IndexedOf(corpus);
  if (!indexed) request.settings.texts = PathsOf(corpus);
  if (!search_words.is_none()) request.settings.search_words = WideOf(search_words);
  request.settings.walk = WalkOfFolderOnly(CorpusWalk{});
  // For search jobs on an index, locale and bytes are refused too, besides the reading keywords.
  if (indexed) RefuseReadingKeywords(kwargs, {"locale", "bytes"});
  Apply(keywords, kwargs, request);
  // Taken after Apply, so the call's where= and text= are already in the walk.
  if (indexed) TakeSubcorpus(*indexed, request.settings.walk);
  return request;
}

Table<ConcordRecord> Concord(const py::object &corpus, const py::object &search_words,
                             const py::kwargs &kwargs) {
  const IndexedCorpus *indexed = IndexedOf(corpus);
  ConcordRequest request = SearchRequestOf(corpus, search_words, kwargs, ConcordKeywords());
  ConcordSettings &settings = request.settings;
  // Checked after all keywords are applied, since seed, sample and total may come in any order.
  if (request.seeded && settings.sample == 0) throw SettingsError("seed needs sample");
  // from 0, count INT64_MAX and sample 0 are the defaults; any other value asks for lines, which
  // total does not make.
  if (settings.totals_only &&
      (settings.from != 0 || settings.count != INT64_MAX || settings.sample != 0))
    throw SettingsError("total cannot go with from_, count or sample");
  // Asks the job for the attributes of each hit's token in annotated texts.
  settings.line_attributes = true;
  // Locale first, explicit code page after: concord(..., locale=0x0419, code_page=1252) reads
  // 1252.
  if (settings.lcid_given) settings.code_page = LCIDToCodePage(settings.lcid);
  if (request.code_page) settings.code_page = *request.code_page;
  Table<ConcordRecord> table{{}, {}, ConcordFields(), {}};
  Problems problems;
  const ConcordTotals totals = problems.Released([&] {
    // Appends to the table from the job without the interpreter's lock, so it touches only C++
    // values.
    const ConcordLineSink sink = [&](ConcordLine &&line, const std::string &text) {
      table.rows.push_back(RecordOf(std::move(line), text));
    };
    const JobReports reports{problems.Sink(), nullptr};
    // From paths, the concord job reads the texts. From an index, totals-only counts through
    // CountIndexConcord, which is given no sink and so makes no lines; otherwise RunIndexConcord
    // hands its lines to the sink.
    if (!indexed) return RunConcordJob(settings, sink, reports);
    return settings.totals_only ? CountIndexConcord(*indexed->index, settings, reports)
                                : RunIndexConcord(*indexed->index, settings, sink, reports);
  });
  table.problems = std::move(problems.list);
  // The attributes of the first line are columns of their own, as qv7 concord gives them.
  if (!table.rows.empty())
    for (const auto &attribute : table.rows.front().attributes)
      table.columns.push_back({attribute.first, [name = attribute.first](const ConcordRecord &r) {
                                 // A line whose token lacks that attribute reads None in its
                                 // column.
                                 return AttributeOf(r, name);
                               }});
  table.info["texts"] = totals.texts;
  table.info["hits"] = totals.hits;
  table.info["texts_with_hits"] = totals.texts_with_hits;
  table.info["words"] = totals.words;
  table.info["sentences"] = totals.sentences;
  table.info["paragraphs"] = totals.paragraphs;
  return table;
}

// ---------------------------------------------------------------- dispersion

// The keywords of concord that choose its hits: all but the lines' width and sort.
Keywords<ConcordRequest> DispersionKeywords() {
  // Built from ConcordKeywords so that both jobs choose their hits alike. width and sort only
  // shape lines, which a dispersion does not return.
  Keywords<ConcordRequest> keywords;
  for (auto &keyword : ConcordKeywords())
    if (keyword.name != "width" && keyword.name != "sort") keywords.push_back(std::move(keyword));
  return keywords;
}

std::vector<Column<DispersionText>> DispersionFields() {
  using R = DispersionText;
  return {Field("text", &R::name), Field("words", &R::words), Field("hits", &R::hits),
          Field("per_million", &R::per_million)};
}

py::dict MeasuresInfo(const DispersionMeasures &m) {
  py::dict info;
  info["texts"] = m.parts;
  info["hits"] = m.hits;
  info["words"] = m.size;
  info["range"] = m.range;
  info["juilland_d"] = m.juilland_d;
  info["dp"] = m.dp;
  info["dp_norm"] = m.dp_norm;
  return info;
}

Table<DispersionText> Dispersion(const py::object &corpus, const py::object &search_words,
                                 const py::kwargs &kwargs) {
  const IndexedCorpus *indexed = IndexedOf(corpus);
  ConcordRequest request = SearchRequestOf(corpus, search_words, kwargs, DispersionKeywords());
  ConcordSettings &settings = request.settings;
  // The same order as Concord: the locale's code page first, then an explicit one.
  if (settings.lcid_given) settings.code_page = LCIDToCodePage(settings.lcid);
  if (request.code_page) settings.code_page = *request.code_page;
  Problems problems;
  DispersionResult result = problems.Released([&] {
    const JobReports reports{problems.Sink(), nullptr};
    return indexed ? RunIndexDispersionJob(*indexed->index, settings, reports)
                   : RunDispersionJob(settings, reports);
  });
  Table<DispersionText> table{std::move(result.texts), {}, DispersionFields(), {}};
  table.problems = std::move(problems.list);
  table.info = MeasuresInfo(result.measures);
  return table;
}

// The measures of parts given as (words, hits) pairs, as a dispersion's info.
py::dict DispersionMeasuresOf(const std::vector<std::pair<int64_t, int64_t>> &parts) {
  // Each (words, hits) pair is one part, in the order given: [(1000, 3), (2000, 0)] makes two
  // parts, the second without hits. No text is read.
  std::vector<DispersionPart> measured;
  measured.reserve(parts.size());
  for (const auto &[words, hits] : parts) measured.push_back({words, hits});
  return MeasuresInfo(DispersionOf(measured));
}

// ---------------------------------------------------------------- detect

Keywords<DetectJob> DetectKeywords() {
  // quick=True clears thorough, so by default each file is read whole.
  Keywords<DetectJob> keywords = {
      {"quick", "bool", "judge by the first four bytes only (default False: the whole file)",
       [](DetectJob &job, const py::handle &v) { job.thorough = !v.cast<bool>(); }}};
  // Detect's walk starts from DetectWalk's defaults, not CorpusWalk's, and it has no format
  // keywords.
  Append(keywords, WalkKeywords<DetectJob>([](DetectJob &job) -> CorpusWalk & { return job.walk; },
                                           DetectWalk()));
  return keywords;
}

std::vector<Column<DetectRecord>> DetectFields() {
  using R = DetectRecord;
  return {Field("file", &R::file),
          Field("kinds", &R::kinds),
          Field("signed_utf8", &R::signed_utf8),
          Field("bytes", &R::bytes),
          Field("checksum", &R::checksum),
          Field("guess", &R::guess),
          Field("confidence", &R::confidence)};
}

Table<DetectRecord> Detect(const py::object &paths, const py::kwargs &kwargs) {
  DetectJob job;
  // detect takes paths only; a Corpus is not looked for.
  job.files = PathsOf(paths);
  job.walk = WalkOfFolderOnly(DetectWalk());
  Apply(DetectKeywords(), kwargs, job);
  Table<DetectRecord> table{{}, {}, DetectFields(), {}};
  Problems problems;
  problems.Released([&] {
    // Records arrive through the callback from the job, without the lock, and are copied into the
    // table.
    RunDetectJob(
        job, [&](const DetectRecord &record) { table.rows.push_back(record); }, problems.Sink());
  });
  table.problems = std::move(problems.list);
  return table;
}

// ---------------------------------------------------------------- texts

struct TextsRequest {
  std::vector<std::string> corpus;
  CorpusWalk walk = WalkOfFolderOnly(CorpusWalk{});
};

Keywords<TextsRequest> TextsKeywords() {
  const auto walk = [](TextsRequest &r) -> CorpusWalk & { return r.walk; };
  Keywords<TextsRequest> keywords = WalkKeywords<TextsRequest>(walk, CorpusWalk{});
  Append(keywords, FormatKeywords<TextsRequest>(walk));
  return keywords;
}

std::vector<Column<TextRecord>> TextFields() {
  using R = TextRecord;
  return {Field("text", &R::name), Field("format", &R::format), Field("tokens", &R::tokens),
          Field("sentences", &R::sentences), Field("paragraphs", &R::paragraphs)};
}

// The value of a text's metadata key; None when it has none.
py::object MetadataOf(const TextRecord &record, const std::string &key) {
  for (const auto &[k, value] : record.metadata)
    if (k == key) return py::str(value);
  return py::none();
}

Table<TextRecord> Texts(const py::object &corpus, const py::kwargs &kwargs) {
  TextsRequest request;
  const IndexedCorpus *indexed = IndexedOf(corpus);
  if (!indexed) request.corpus = PathsOf(corpus);
  if (indexed) RefuseReadingKeywords(kwargs);
  Apply(TextsKeywords(), kwargs, request);
  Table<TextRecord> table{{}, {}, TextFields(), {}};
  Problems problems;
  problems.Released([&] {
    const auto take = [&](const TextRecord &record) { table.rows.push_back(record); };
    if (indexed) {
      // A copy of the call's walk takes the subcorpus, leaving the request as it was applied.
      CorpusWalk walk = request.walk;
      TakeSubcorpus(*indexed, walk);
      RunIndexTextsJob(*indexed->index, walk, take, problems.Sink());
    } else {
      RunTextsJob(request.corpus, request.walk, take, problems.Sink());
    }
  });
  table.problems = std::move(problems.list);
  // Each metadata key of any text is a column meta_KEY, in the order first met.
  std::vector<std::string> keys;
  // Collected after the job, so the keys of every text are known; a text without a key reads None
  // in its column.
  for (const TextRecord &record : table.rows)
    for (const auto &entry : record.metadata)
      if (std::find(keys.begin(), keys.end(), entry.first) == keys.end())
        keys.push_back(entry.first);
  for (const std::string &key : keys)
    table.columns.push_back(
        {"meta_" + key, [key](const TextRecord &r) { return MetadataOf(r, key); }});
  table.info["texts"] = static_cast<int64_t>(table.rows.size());
  return table;
}

// ---------------------------------------------------------------- corpus indexes

// The totals of a concordance without its lines, as a dict.
py::dict Count(const py::object &corpus, const py::object &search_words, py::kwargs kwargs) {
  // Concord with total forced on. All of concord's keywords apply, but from_, count and sample are
  // refused, and a total the caller passed is overridden; only the info dict is returned.
  kwargs["total"] = true;
  return Concord(corpus, search_words, kwargs).info;
}

struct BuildRequest {
  IndexBuildSettings settings;
  int64_t threads = 0;
};

Keywords<BuildRequest> BuildKeywords() {
  using R = BuildRequest;
  Keywords<R> keywords = {
      {"words", "str",
       "'spaces' (default: runs of letters and digits) or 'icu' (ICU's word break): how plain "
       "texts are cut into tokens",
       [](R &r, const py::handle &v) {
         r.settings.words = IcuWordsOf(v) ? IndexWordRule::kIcu : IndexWordRule::kSpaces;
       }},
      TextLocaleKeyword<R>(),
      {"code_page", "int or 'auto'",
       "code page of 8-bit texts (default 0: the ANSI code page, or the locale's), or 'auto' for "
       "a guess per text",
       [](R &r, const py::handle &v) { r.settings.code_page = CodePageOf(v, "code_page"); }},
      {"tag_suffix", "str", "drop each token's part from its last such character on ('/')",
       [](R &r, const py::handle &v) {
         const std::u16string suffix = WideOf(v);
         if (suffix.size() > 1) throw SettingsError("tag_suffix wants one character");
         r.settings.tag_suffix = suffix.empty() ? char16_t{0} : suffix[0];
       }},
      ThreadsKeyword<R>(),
  };
  const auto walk = [](R &r) -> CorpusWalk & { return r.settings.walk; };
  Append(keywords, WalkKeywords<R>(walk, CorpusWalk{}));
  Append(keywords, FormatKeywords<R>(walk));
  return keywords;
}

IndexedCorpus OpenedCorpus(const py::handle &folder, const py::object &where,
                           const py::object &text) {
  IndexedCorpus corpus;
  // The folder goes through PathOf, so that a name that is not UTF-8 keeps its bytes. The index is
  // opened once and shared: subcorpora copy the pointer, not the index.
  corpus.folder = PathOf(folder);
  corpus.index = std::make_shared<const CorpusIndex>(CorpusIndex::Open(corpus.folder));
  if (!where.is_none()) corpus.where = KeysAndPatternsOf(where, "where");
  if (!text.is_none()) corpus.text_names = WidesOf(text);
  return corpus;
}

// The keywords of add_to_index: the corpus options, without those the index keeps.
Keywords<BuildRequest> AddKeywords() {
  using R = BuildRequest;
  // Only threads and the walking and format keywords. words, locale, code_page and tag_suffix are
  // not in the table, so passing one raises TypeError as an unknown keyword.
  Keywords<R> keywords = {ThreadsKeyword<R>()};
  const auto walk = [](R &r) -> CorpusWalk & { return r.settings.walk; };
  Append(keywords, WalkKeywords<R>(walk, CorpusWalk{}));
  Append(keywords, FormatKeywords<R>(walk));
  return keywords;
}

// Builds an index of the corpus into `out`, or adds the corpus to the index there, with the
// interpreter's lock released; problems with texts become warnings.
IndexedCorpus WriteIndex(const py::object &corpus, const py::handle &out, const py::kwargs &kwargs,
                         bool add) {
  BuildRequest request;
  // The corpus is paths only; a Corpus here fails in PathsOf.
  const std::vector<std::string> paths = PathsOf(corpus);
  request.settings.walk = WalkOfFolderOnly(CorpusWalk{});
  Apply(add ? AddKeywords() : BuildKeywords(), kwargs, request);
  IndexBuildSettings &settings = request.settings;
  // Without a code_page keyword, a given locale sets the code page.
  if (settings.lcid_given && !kwargs.contains("code_page"))
    settings.code_page = LCIDToCodePage(settings.lcid);
  CheckSetting("threads", request.threads, 0, kMostWorkers);
  settings.threads = WorkersFor(static_cast<int32_t>(request.threads));
  // Every keyword given, threads excepted, is recorded in settings.options as its str() text:
  // recurse=True gives ('recurse', 'True').
  for (const auto &[key, value] : kwargs)
    if (!value.is_none() && py::cast<std::string>(key) != "threads")
      settings.options.emplace_back(py::cast<std::string>(key), py::str(value).cast<std::string>());
  // Converted before the lock is released, so a bad path raises before any text is read.
  const std::string folder = PathOf(out);
  Problems problems;
  problems.Released([&] {
    const JobReports reports{problems.Sink(), nullptr};
    if (add)
      AddToIndex(paths, settings, folder, reports);
    else
      BuildIndex(paths, settings, folder, reports);
  });
  // One warning per problem, as 'text: problem', issued after the job with the lock held.
  const py::object warn = py::module_::import("warnings").attr("warn");
  for (const TextProblem &problem : problems.list) warn(problem.text + ": " + problem.problem);
  // Opens the index just written, with no subcorpus.
  return OpenedCorpus(out, py::none(), py::none());
}

IndexedCorpus BuildIndex_(const py::object &corpus, const py::handle &out,
                          const py::kwargs &kwargs) {
  return WriteIndex(corpus, out, kwargs, false);
}

IndexedCorpus AddToIndex_(const py::object &corpus, const py::handle &index,
                          const py::kwargs &kwargs) {
  return WriteIndex(corpus, index, kwargs, true);
}

// The subcorpus of an indexed corpus: its conditions and more, and the texts named (in place
// of those it names).
IndexedCorpus Subcorpus(const IndexedCorpus &corpus, const py::object &where,
                        const py::object &text) {
  // The copy shares the index. New where= conditions are added after the old, so all must hold,
  // while text= replaces the names.
  IndexedCorpus sub = corpus;
  if (!where.is_none()) {
    const auto more = KeysAndPatternsOf(where, "where");
    sub.where.insert(sub.where.end(), more.begin(), more.end());
  }
  if (!text.is_none()) sub.text_names = WidesOf(text);
  return sub;
}

// A method of qv7.Corpus that runs a search job (concord, count, dispersion) on the corpus.
template <auto Job>
auto SearchMethod() {
  // Job is a template argument, so each method gets its own lambda. self, the Corpus object, is
  // passed on as the corpus, which IndexedOf recognises.
  return [](const py::object &self, const py::object &words, const py::kwargs &kwargs) {
    return Job(self, words, kwargs);
  };
}

void BindCorpus(py::module_ &m) {
  py::class_<IndexedCorpus>(
      m, "Corpus", R"(A corpus index (qv7 index build, qv7.build_index), or a subcorpus of it.

Corpus(folder, where=None, text=None) opens the index in `folder`; `where` ('KEY=VALUE', a
list of them, or a dict) keeps the texts whose metadata matches, and `text` (a mask or a list
of them) the texts whose names match, as the jobs' keywords of those names do. A Corpus
can be handed to every job in place of paths (qv7.wordlist(corpus), qv7.keywords(a, b)); its
methods are those jobs on it, with the same keyword arguments, except those that choose and
read texts (mask, format_in, code_page, tag_suffix, ...): the index's texts were read by the
options it was built with. The results are those of the jobs over the corpus the index was
built from.)")
      .def(py::init(&OpenedCorpus), py::arg("folder"), py::arg("where") = py::none(),
           py::arg("text") = py::none())
      .def_property_readonly("folder", [](const IndexedCorpus &c) { return c.folder; })
      .def_property_readonly("where",
                             [](const IndexedCorpus &c) {
                               py::list where;
                               for (const auto &[key, pattern] : c.where)
                                 where.append(key + "=" + platform::Utf16ToUtf8(pattern));
                               return where;
                             })
      .def("subcorpus", &Subcorpus, py::arg("where") = py::none(), py::arg("text") = py::none(),
           "The texts of this corpus whose metadata also matches `where`; with `text`, those "
           "whose names match it.")
      .def_property_readonly("text",
                             [](const IndexedCorpus &c) {
                               py::list names;
                               for (const std::u16string &mask : c.text_names)
                                 names.append(platform::Utf16ToUtf8(mask));
                               return names;
                             })
      .def("__len__",
           [](const IndexedCorpus &c) {
             CorpusWalk walk;
             TakeSubcorpus(c, walk);
             // Counts the texts the index marks as taken by the subcorpus's conditions and names.
             const std::vector<bool> taken = c.index->TextsOf(walk);
             return std::count(taken.begin(), taken.end(), true);
           })
      .def("__repr__",
           [](const IndexedCorpus &c) {
             std::string where;
             // With where ['genre=news', 'year=19*'] this prints qv7.Corpus('f',
             // where=['genre=news', 'year=19*']); text names are not shown.
             for (const auto &[key, pattern] : c.where)
               where += (where.empty() ? ", where=['" : "', '") + key + "=" +
                        platform::Utf16ToUtf8(pattern);
             return "qv7.Corpus('" + c.folder + "'" + where + (where.empty() ? ")" : "'])");
           })
      .def("concord", SearchMethod<&Concord>(), py::arg("search_words") = py::none(),
           "concord(self, search_words=None, **kwargs): qv7.concord on this corpus.")
      .def("count", SearchMethod<&Count>(), py::arg("search_words") = py::none(),
           "count(self, search_words=None, **kwargs): qv7.count on this corpus.")
      .def("dispersion", SearchMethod<&Dispersion>(), py::arg("search_words") = py::none(),
           "dispersion(self, search_words=None, **kwargs): qv7.dispersion on this corpus.")
      .def(
          "wordlist",
          [](const py::object &self, const py::kwargs &kwargs) { return Wordlist(self, kwargs); },
          "wordlist(self, **kwargs): qv7.wordlist on this corpus.")
      .def(
          "clusters",
          [](const py::object &self, int64_t n, const py::kwargs &kwargs) {
            return Clusters(self, n, kwargs);
          },
          py::arg("n"), "clusters(self, n, **kwargs): qv7.clusters on this corpus.")
      .def(
          "keywords",
          [](const py::object &self, const py::object &reference, const py::kwargs &kwargs) {
            return Keywords_(self, reference, kwargs);
          },
          py::arg("reference"),
          "keywords(self, reference, **kwargs): qv7.keywords of this corpus against the "
          "reference (paths or a Corpus).")
      .def(
          "collocates",
          [](const py::object &self, const std::string &node, const py::kwargs &kwargs) {
            return Collocates(self, node, kwargs);
          },
          py::arg("node"), "collocates(self, node, **kwargs): qv7.collocates on this corpus.")
      .def(
          "texts",
          [](const py::object &self, const py::kwargs &kwargs) { return Texts(self, kwargs); },
          "texts(self, **kwargs): qv7.texts of this corpus.");
}

// ---------------------------------------------------------------- lemmatiser

// Lists of one slot of the lemmatiser library: a lemma list's headwords and variants, and
// membership of match, stop and relation lists. qv7's jobs load --lemmas and --stop into slot 2.
// Every call takes its turn with the jobs, since the library's slots and result buffers are
// the process's.
class Lemmatiser {
 public:
  // The slot is checked on construction. Lists live in the library's slots, so two objects of one
  // slot see the same lists, while the settings belong to each object.
  explicit Lemmatiser(int slot) : slot_(SlotOf(slot)) {}

  void Load(const py::object &path, const std::string &kind, uint32_t locale, bool ignore_case,
            bool allow_commas) {
    const uint8_t k = KindOf(kind);
    // Kept per kind in this object, so that later lookups shape their queries as the list was
    // loaded.
    settings_[k] = {locale, ignore_case, allow_commas};
    const std::string file = PathOf(path);
    // Loading runs as a job: it waits for any running job, and Ctrl-C abandons it.
    RunReleased([&] { LoadList(slot_, k, file, settings_[k]); });
  }

  void Clear(const std::string &kind) {
    const uint8_t k = KindOf(kind);
    RunReleased([&] { ClearOne(slot_, k); });
  }

  // The headword of a variant; None when the word is no stored variant or headword.
  std::optional<std::string> Headword(const std::string &word) const {
    // The query is shaped by QueryForm with the lemma list's settings before the lock is released.
    // The found headword points into the library, so it is converted inside the job, while the job
    // mutex keeps other calls from changing the library's buffers.
    const std::u16string query = QueryForm(platform::Utf8ToUtf16(word), settings_[QV7_AS_LEMMA]);
    return RunReleased([&]() -> std::optional<std::string> {
      const void *found = FoundInTheList(slot_, query.c_str(), 1, QV7_AS_LEMMA);
      if (found == nullptr) return std::nullopt;
      return platform::Utf16ToUtf8(static_cast<const char16_t *>(found));
    });
  }

  std::vector<std::string> Variants(const std::string &headword) const {
    const std::u16string query =
        QueryForm(platform::Utf8ToUtf16(headword), settings_[QV7_AS_LEMMA]);
    const std::string text = RunReleased([&] {
      // Variants come back joined by tabs and are split after the job: 'go\twent' gives go and
      // went. A null or empty answer gives an empty list.
      const char16_t *joined = LemmaVariantsOf(slot_, query.c_str(), u"\t");
      return joined == nullptr ? std::string() : platform::Utf16ToUtf8(joined);
    });
    std::vector<std::string> variants;
    for (size_t start = 0; start < text.size();) {
      size_t tab = text.find('\t', start);
      if (tab == std::string::npos) tab = text.size();
      variants.push_back(text.substr(start, tab - start));
      start = tab + 1;
    }
    return variants;
  }

  std::vector<std::string> Headwords() const {
    // The count and the entries are read in one job, so they come from one state of the slot; a
    // null entry is skipped.
    return RunReleased([&] {
      std::vector<std::string> words;
      const int32_t count = LemmaHeadWordsCount(slot_);
      for (int32_t i = 0; i < count; ++i)
        if (const char16_t *word = LemmaHeadWords(slot_, i))
          words.push_back(platform::Utf16ToUtf8(word));
      return words;
    });
  }

  bool Contains(const std::string &word, const std::string &kind) const {
    const uint8_t k = KindOf(kind);
    const std::u16string query = QueryForm(platform::Utf8ToUtf16(word), settings_[k]);
    // Only presence is asked; the found pointer is not read.
    return RunReleased([&] { return FoundInTheList(slot_, query.c_str(), 1, k) != nullptr; });
  }

  int slot() const { return slot_; }

 private:
  static uint8_t SlotOf(int slot) {
    // Slots run from 0 to QV7_SLOT_COUNT - 1.
    if (slot < 0 || slot >= QV7_SLOT_COUNT)
      throw py::value_error("slot wants 0 to " + std::to_string(QV7_SLOT_COUNT - 1));
    return static_cast<uint8_t>(slot);
  }
  static uint8_t KindOf(const std::string &kind) {
    // Maps the Python kind names to the library's list kinds; anything else raises ValueError.
    const std::pair<const char *, uint8_t> kKinds[] = {{"lemma", QV7_AS_LEMMA},
                                                       {"match", QV7_AS_MATCH},
                                                       {"stop", QV7_AS_STOP},
                                                       {"relation", QV7_AS_RELATION}};
    for (const auto &[name, value] : kKinds)
      if (kind == name) return value;
    throw py::value_error("kind wants lemma, match, stop or relation, not '" + kind + "'");
  }

  uint8_t slot_;
  // One settings entry per kind, indexed by the library's kind constants, all starting at locale
  // 0x0409 with ignore_case and allow_commas off.
  std::array<ListSettings, 4> settings_{{{0x0409, false, false},
                                         {0x0409, false, false},
                                         {0x0409, false, false},
                                         {0x0409, false, false}}};
};

void BindLemmatiser(py::module_ &m) {
  py::class_<Lemmatiser>(m, "Lemmatiser")
      .def(py::init<int>(), py::arg("slot") = 0)
      .def_property_readonly("slot", &Lemmatiser::slot)
      .def("load", &Lemmatiser::Load, py::arg("path"), py::arg("kind") = "lemma",
           py::arg("locale") = 0x0409, py::arg("ignore_case") = false,
           py::arg("allow_commas") = false,
           "Loads a list file into the slot; raises Failure when nothing was loaded.")
      .def("clear", &Lemmatiser::Clear, py::arg("kind") = "lemma")
      .def("headword", &Lemmatiser::Headword, py::arg("word"))
      .def("variants", &Lemmatiser::Variants, py::arg("headword"))
      .def("headwords", &Lemmatiser::Headwords)
      .def("contains", &Lemmatiser::Contains, py::arg("word"), py::arg("kind") = "lemma");
}

}  // namespace

}  // namespace qv7

PYBIND11_MODULE(qv7, m) {
  using namespace qv7;
  m.doc() = "Concordances, word lists, key words and collocations over the qv7 runtime.";
  // The module's Python parts (qv7.dask) lie in the folder qv7/ beside it: found through
  // __path__, which the import of a submodule asks for.
  py::exec(R"(
def __getattr__(name):
    if name == "__path__":
        import os
        return [os.path.join(os.path.dirname(__spec__.origin), "qv7")]
    raise AttributeError(f"module 'qv7' has no attribute {name!r}")
)",
           m.attr("__dict__"));
  // The exception types are static so that they live as long as the module and the translator can
  // raise them. UsageError derives from ValueError and Failure from RuntimeError, so except
  // ValueError also catches bad keywords.
  static py::exception<SettingsError> usage_error(m, "UsageError", PyExc_ValueError);
  static py::exception<Failure> failure(m, "Failure", PyExc_RuntimeError);
  // The catch clauses are tried in order and the first match wins. An exception none of them
  // matches escapes the lambda and goes on to pybind11's next translator.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const SettingsError &e) {
      usage_error(e.what());
    } catch (const Failure &e) {
      failure(platform::MessageOf(e).c_str());
    } catch (const platform::Error &e) {
      // With the errors nested in it: "a.txt: out of memory", "problem searching ...: ...".
      failure(platform::MessageOf(e).c_str());
    }
  });
  // Every result type is bound here, so that the jobs' tables convert to these Python classes.
  BindTable<WordListRow>(m, "WordListRow", "WordList", WordListFields());
  BindTable<KeywordRecord>(m, "Keyword", "Keywords", KeywordFields());
  BindTable<CollocateEntry>(m, "Collocate", "Collocates", CollocateFields());
  // Concordance and Texts records get extra columns: a line's token attributes under their own
  // names, a text's metadata as meta_KEY.
  BindTable<ConcordRecord>(m, "ConcordLine", "Concordance", ConcordFields(),
                           [](const ConcordRecord &r, py::dict &d) {
                             for (const auto &[name, value] : r.attributes)
                               d[py::str(name)] = value;
                           });
  BindTable<TextRecord>(m, "Text", "Texts", TextFields(), [](const TextRecord &r, py::dict &d) {
    for (const auto &[key, value] : r.metadata) d[py::str("meta_" + key)] = value;
  });
  BindTable<DetectRecord>(m, "Detected", "Detection", DetectFields());
  BindTable<DispersionText>(m, "DispersionText", "Dispersion", DispersionFields());
  // The docstrings live as long as the module.
  static const std::string concord_doc = DocOf(
      "concord(corpus, search_words=None",
      "A concordance of the search words (alternatives separated by '/', wildcards '*' and '?'),\n"
      "or of regex=... or cql=..., over the corpus: a path (str, bytes or path-like) or a list of "
      "them\n"
      "(files, folders, zip archives, .docx documents).",
      ConcordKeywords(),
      "Returns a Concordance: ConcordLine records with the columns of docs/concordance-lines.md\n"
      "(file, search_number, ..., left, hit, right), and for hits in annotated texts the\n"
      "attributes of the hit's token (extra(), _asdict() and the columns after right, named as\n"
      "the first line's text names them), and info {texts, hits, texts_with_hits, words,\n"
      "sentences, paragraphs}, of every hit whatever the page (from_, count) and sample.");
  static const std::string dispersion_doc = DocOf(
      "dispersion(corpus, search_words=None",
      "How evenly the hits of the search words (or of regex=... or cql=...) spread over the\n"
      "texts of the corpus: the hits are concord()'s with the same keywords, each text's size\n"
      "its running words as wordlist() counts them (docs/dispersion.md).",
      DispersionKeywords(),
      "Returns a Dispersion: DispersionText records (text, words, hits, per_million), one per\n"
      "text searched in the order read, and info {texts, hits, words, range, juilland_d, dp,\n"
      "dp_norm}, the measures over the corpus with the texts as its parts.");
  static const std::string wordlist_doc =
      DocOf("wordlist(corpus", "The frequency word list of the corpus.", WordListKeywords(false),
            "Returns a WordList: WordListRow records (rank, word, freq, percent, texts, forms) "
            "and\ninfo {texts, tokens, types}.");
  static const std::string clusters_doc = DocOf(
      "clusters(corpus, n", "The frequency list of the clusters of n words (2 to 8) of the corpus.",
      WordListKeywords(true), "Returns a WordList, as wordlist() does.");
  static const std::string keywords_doc = DocOf(
      "keywords(target, reference",
      "The key words of the target corpus against the reference corpus.", KeywordsKeywords(),
      "Returns Keywords: Keyword records (word, freq_target, freq_ref, size_target, size_ref,\n"
      "ll, bic, log_ratio, pct_diff, p, texts, dispersion) and info {size_target, size_ref,\n"
      "texts_target, texts_ref}.");
  static const std::string collocates_doc = DocOf(
      "collocates(corpus, node",
      "The collocates of the node (a search word) across the corpus, with their association\n"
      "measures.",
      CollocatesKeywords(),
      "Returns Collocates: Collocate records (collocate, freq, joint, positions, dice, mi, mi3,\n"
      "z, ll, t, log_ratio, texts) and info {node, a, N, texts, span}.");
  static const std::string detect_doc = DocOf(
      "detect(path",
      "What each file holds: its kinds, UTF-8 signature, size, checksum and, for 8-bit text, a\n"
      "guess at its code page.",
      DetectKeywords(),
      "Returns a Detection: Detected records (file, kinds, signed_utf8, bytes, checksum, guess,\n"
      "confidence).");
  static const std::string texts_doc = DocOf(
      "texts(corpus",
      "The texts of the corpus in the order the jobs read them, with the format each was read\n"
      "in, its tokens, sentences and paragraphs (those an annotated file holds; for plain text\n"
      "its words by the word rule and the sentences and paragraphs a concordance marks) and its\n"
      "metadata.",
      TextsKeywords(),
      "Returns Texts: Text records (text, format, tokens, sentences, paragraphs) whose extra()\n"
      "and _asdict() hold the metadata as meta_KEY; to_frame() has a column meta_KEY for each\n"
      "key of any text; info {texts}.");
  static const std::string count_doc =
      DocOf("count(corpus, search_words=None",
            "The totals of the concordance of the search words, without its lines: from an index\n"
            "(a qv7.Corpus), a single word is counted from its postings without reading a text.",
            ConcordKeywords(),
            "Returns a dict {texts, hits, texts_with_hits, words, sentences, paragraphs}.");
  static const std::string build_index_doc = DocOf(
      "build_index(corpus, out",
      "Builds the corpus index of the corpus (files, folders, zip archives) into the folder\n"
      "`out`, which must be missing, empty or an index (which is replaced); any other folder is\n"
      "refused untouched. Problems with single texts come as warnings.",
      BuildKeywords(), "Returns the qv7.Corpus of the index.");
  static const std::string add_to_index_doc = DocOf(
      "add_to_index(corpus, index",
      "Adds the texts of the corpus (files, folders, zip archives) to the corpus index in the\n"
      "folder `index`, after its own texts, read with the index's word rule, locale, code page\n"
      "and tag suffix: the index becomes the one build_index would make of all the texts. It\n"
      "is written anew beside the folder and swapped into place in one step, so that readers\n"
      "meanwhile see the old index or the new. A file the index holds already is refused (an\n"
      "error); problems with single texts come as warnings.",
      AddKeywords(), "Returns the qv7.Corpus of the index.");
  // The jobs' docstrings open with their own signatures, which name every keyword argument
  // (pybind11's would show **kwargs).
  py::options options;
  options.disable_function_signatures();
  m.def("concord", &Concord, py::arg("corpus"), py::arg("search_words") = py::none(),
        concord_doc.c_str());
  m.def("dispersion", &Dispersion, py::arg("corpus"), py::arg("search_words") = py::none(),
        dispersion_doc.c_str());
  m.def("wordlist", &Wordlist, py::arg("corpus"), wordlist_doc.c_str());
  m.def("clusters", &Clusters, py::arg("corpus"), py::arg("n"), clusters_doc.c_str());
  m.def("keywords", &Keywords_, py::arg("target"), py::arg("reference"), keywords_doc.c_str());
  m.def("collocates", &Collocates, py::arg("corpus"), py::arg("node"), collocates_doc.c_str());
  m.def("detect", &Detect, py::arg("path"), detect_doc.c_str());
  m.def("dispersion_measures", &DispersionMeasuresOf, py::arg("parts"),
        "The dispersion measures of a query over parts given as (words, hits) pairs, in their "
        "order: a dict as a dispersion's info {texts, hits, words, range, juilland_d, dp, "
        "dp_norm} (docs/dispersion.md).");
  m.def(
      "concord_sort_key",
      [](const std::string &sort, const std::u16string &left, const std::u16string &hit,
         const std::u16string &right) {
        // A fresh settings object holds only the parsed sort. levels[l] pairs with keys[l], one
        // level per key.
        ConcordSettings settings;
        if (!SetConcordSort(sort, settings))
          throw SettingsError(
              "sort wants 'pos', 'file' or up to three of 'leftN', 'rightN' and "
              "'hit', not '" +
              sort + "'");
        const std::vector<ConcordSortLevel> levels = ConcordSortLevels(settings);
        // Keys are made from the contexts as given, so lines of several sorted concordances
        // compare by the same rule.
        const std::vector<std::string> keys = ConcordLineSortKeys(settings, left, hit, right);
        py::list parts;
        for (size_t l = 0; l < keys.size(); ++l)
          parts.append(py::make_tuple(py::bytes(keys[l]), levels[l].descending));
        return py::tuple(parts);
      },
      py::arg("sort"), py::arg("left"), py::arg("hit"), py::arg("right"),
      "What a concordance sorted by `sort` compares a line by, level by level: (key, descending) "
      "pairs, each key the collation key of the hit or of a word of the line's contexts as it "
      "shows them; lines equal on them keep corpus order. Merges of sorted concordances order "
      "lines by them.");
  m.def(
      "collation_key",
      [](const std::u16string &word) { return py::bytes(string_list_detail::CollationKey(word)); },
      py::arg("word"),
      "The key by which word lists order and merge their entries: case ignored, as the words are "
      "counted (bytes; equal keys are one entry, and keys sort as the entries do).");
  m.def("texts", &Texts, py::arg("corpus"), texts_doc.c_str());
  m.def("count", &Count, py::arg("corpus"), py::arg("search_words") = py::none(),
        count_doc.c_str());
  m.def("build_index", &BuildIndex_, py::arg("corpus"), py::arg("out"), build_index_doc.c_str());
  m.def("add_to_index", &AddToIndex_, py::arg("corpus"), py::arg("index"),
        add_to_index_doc.c_str());
  // pybind11's signatures are back on for the classes bound below.
  options.enable_function_signatures();
  BindLemmatiser(m);
  BindCorpus(m);
}
