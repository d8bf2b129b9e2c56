// The Python module qv7: the jobs of the qv7 command (concord, wordlist, clusters, keywords,
// collocates, detect) and the lemmatiser's lists, for scripts and notebooks.
//
// Each job takes the command's long options as keyword arguments ("--min-freq" is min_freq):
// they are turned back into the command's arguments and parsed by the same option table, so
// names, defaults and errors are those of qv7. A bad option raises qv7.UsageError (a
// ValueError); a job that fails raises qv7.Failure (a RuntimeError).
//
// A job runs without the interpreter's lock. The runtime's yield hook, called between steps of
// every long loop, takes the lock back at most every few milliseconds to let Python run its
// signal handlers; when one raises (Ctrl-C gives KeyboardInterrupt), the job is abandoned and
// the exception reaches the caller.
//
// Results are tables: sequences of small records with an `info` dict of totals, and
// `to_frame()` for a pandas DataFrame when pandas is installed.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QV7CorvaneLemmatiser.h"
#include "cli/collocates_job.h"
#include "cli/command_line.h"
#include "cli/concord_job.h"
#include "cli/detect_job.h"
#include "cli/keywords_job.h"
#include "cli/lemmatiser_lists.h"
#include "cli/table_output.h"
#include "cli/word_list_job.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"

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
thread_local std::chrono::steady_clock::time_point next_check;

// How often a running job lets Python's signal handlers run.
constexpr std::chrono::milliseconds kCheckEvery{20};

void CheckSignals() {
  const auto now = std::chrono::steady_clock::now();
  if (now < next_check) return;
  next_check = now + kCheckEvery;
  py::gil_scoped_acquire gil;
  if (PyErr_CheckSignals() != 0) {
    interrupted = true;
    throw Interrupted{};
  }
}

void RuntimeYield(void *) {
  CheckSignals();
}
void LemmatiserYield(void *) {
  CheckSignals();
}

// The yield hooks of the runtime and of the lemmatiser, checking for signals while it lives.
class SignalChecks {
 public:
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
    py::gil_scoped_release release;
    const std::lock_guard<std::mutex> lock(job_mutex);
    const SignalChecks checks;
    return job();
  } catch (...) {
    if (interrupted) throw py::error_already_set();
    throw;
  }
}

// ---------------------------------------------------------------- arguments

using Options = std::vector<OptionSpec>;

// The options Python takes: the command's, less output format and pictures.
Options PythonOptions(Options options) {
  std::erase_if(options, [](const OptionSpec &o) {
    for (const char *left_out :
         {"--format", "--png", "--pdf", "--pixels", "--font", "--size", "--style", "--wrap"})
      if (o.name == left_out) return true;
    return false;
  });
  return options;
}

std::string TextOf(const py::handle &value) {
  if (py::isinstance<py::bool_>(value)) return value.cast<bool>() ? "1" : "0";
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::hasattr(value, "__fspath__"))
    return py::module_::import("os").attr("fspath")(value).cast<std::string>();
  return py::str(value).cast<std::string>();
}

// A path or a list of paths (str or path-like).
std::vector<std::string> PathsOf(const py::handle &value) {
  if (py::isinstance<py::str>(value) || py::hasattr(value, "__fspath__")) return {TextOf(value)};
  std::vector<std::string> paths;
  for (const py::handle item : value) paths.push_back(TextOf(item));
  return paths;
}

// The command-line arguments of the keyword arguments, then "--" and the operands. A switch
// given True is passed, False or None is left out; a list gives a repeatable option once per
// value. Raises TypeError for a keyword the command has no option for.
std::vector<std::string> ArgumentsOf(const Options &options, const py::dict &kwargs,
                                     const std::vector<std::string> &operands) {
  std::vector<std::string> arguments;
  for (const auto &[key, value] : kwargs) {
    std::string name = "--" + key.cast<std::string>();
    std::replace(name.begin(), name.end(), '_', '-');
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const OptionSpec &o) { return o.name == name; });
    if (option == options.end())
      throw py::type_error("unexpected keyword argument '" + key.cast<std::string>() + "'");
    if (value.is_none()) continue;
    if (option->value_name.empty()) {
      if (value.cast<bool>()) arguments.push_back(name);
    } else if (option->repeatable && !py::isinstance<py::str>(value) &&
               py::isinstance<py::sequence>(value)) {
      for (const py::handle item : value) arguments.insert(arguments.end(), {name, TextOf(item)});
    } else {
      arguments.insert(arguments.end(), {name, TextOf(value)});
    }
  }
  arguments.push_back("--");
  arguments.insert(arguments.end(), operands.begin(), operands.end());
  return arguments;
}

ParsedArguments Parsed(const std::string &job, const Options &options, const py::dict &kwargs,
                       const std::vector<std::string> &operands) {
  const CommandSpec spec{job, "", "", "", options, nullptr};
  return Parse(spec, ArgumentsOf(options, kwargs, operands));
}

// ---------------------------------------------------------------- records and tables

template <class Record>
struct Column {
  std::string name;
  std::function<py::object(const Record &)> get;
};

// The rows of a job, its totals, and the columns its frames have.
template <class Record>
struct Table {
  std::vector<Record> rows;
  py::dict info;
  std::vector<Column<Record>> columns;
};

template <class Record>
py::object Frame(const Table<Record> &table) {
  py::module_ pandas;
  try {
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set &) {
    throw py::import_error("to_frame() needs pandas, which is not installed");
  }
  py::dict data;
  py::list names;
  for (const Column<Record> &column : table.columns) {
    py::list values(table.rows.size());
    for (size_t i = 0; i < table.rows.size(); ++i) values[i] = column.get(table.rows[i]);
    data[py::str(column.name)] = values;
    names.append(column.name);
  }
  return pandas.attr("DataFrame")(data, py::arg("columns") = names);
}

// Binds a record type (read-only attributes, repr, _asdict) and its table type (a sequence of
// records with info, columns and to_frame).
template <class Record>
void BindTable(py::module_ &m, const char *record_name, const char *table_name,
               const std::vector<Column<Record>> &fields) {
  py::class_<Record> record(m, record_name);
  for (const Column<Record> &field : fields)
    record.def_property_readonly(field.name.c_str(), field.get);
  record.def("_asdict", [fields](const Record &r) {
    py::dict d;
    for (const Column<Record> &field : fields) d[py::str(field.name)] = field.get(r);
    return d;
  });
  record.def("__repr__", [fields, record_name = std::string(record_name)](const Record &r) {
    std::string text = record_name + "(";
    for (size_t i = 0; i < fields.size(); ++i)
      text += (i ? ", " : "") + fields[i].name + "=" +
              py::repr(fields[i].get(r)).template cast<std::string>();
    return text + ")";
  });
  using T = Table<Record>;
  py::class_<T>(m, table_name)
      .def("__len__", [](const T &t) { return t.rows.size(); })
      .def(
          "__getitem__",
          [](const T &t, py::ssize_t i) -> const Record & {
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
      .def("to_frame", &Frame<Record>, "The rows as a pandas DataFrame (needs pandas).")
      .def("__repr__", [table_name = std::string(table_name)](const T &t) {
        return "<" + table_name + " of " + std::to_string(t.rows.size()) + " rows>";
      });
}

template <class Record, class Value>
Column<Record> Field(const char *name, Value Record::*member) {
  return {name, [member](const Record &r) { return py::cast(r.*member); }};
}

template <class Record, class Get>
Column<Record> Computed(const char *name, Get get) {
  return {name, [get](const Record &r) { return py::cast(get(r)); }};
}

// ---------------------------------------------------------------- word lists

std::vector<Column<WordListRow>> WordListFields() {
  return {Field("rank", &WordListRow::rank),   Field("word", &WordListRow::word),
          Field("freq", &WordListRow::freq),   Field("percent", &WordListRow::percent),
          Field("texts", &WordListRow::texts), Field("forms", &WordListRow::forms)};
}

Table<WordListRow> WordListOf(const ParsedArguments &arguments, int32_t n) {
  const WordListJob job = WordListJobOf(arguments, n);
  WordListResult result = RunReleased([&] { return RunWordListJob(job, nullptr); });
  Table<WordListRow> table{std::move(result.rows), {}, WordListFields()};
  table.info["texts"] = result.texts;
  table.info["tokens"] = result.tokens;
  table.info["types"] = result.types;
  return table;
}

Table<WordListRow> Wordlist(const py::object &corpus, const py::kwargs &kwargs) {
  const Options options = PythonOptions(WordListOptions());
  return WordListOf(Parsed("wordlist", options, kwargs, PathsOf(corpus)), 1);
}

Table<WordListRow> Clusters(const py::object &corpus, int64_t n, const py::kwargs &kwargs) {
  const Options options = PythonOptions(ClusterListOptions());
  py::dict with_n(kwargs.attr("copy")());
  with_n["n"] = n;
  const ParsedArguments arguments = Parsed("clusters", options, with_n, PathsOf(corpus));
  return WordListOf(arguments, ClusterSizeOf(arguments));
}

// ---------------------------------------------------------------- keywords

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
          Computed<R>("p", [](const R &r) { return FiniteSingle(r.row.p); }),
          Computed<R>("texts", [](const R &r) { return r.row.texts; }),
          Computed<R>("dispersion", [](const R &r) { return FiniteSingle(r.row.dispersion); })};
}

Table<KeywordRecord> Keywords(const py::object &target, const py::object &reference,
                              const py::kwargs &kwargs) {
  const Options options = PythonOptions(KeywordsOptions());
  py::dict with_reference(kwargs.attr("copy")());
  with_reference["reference"] = py::cast(PathsOf(reference));
  const KeywordsJob job =
      KeywordsJobOf(Parsed("keywords", options, with_reference, PathsOf(target)));
  KeywordsResult result = RunReleased([&] { return RunKeywordsJob(job, nullptr); });
  Table<KeywordRecord> table{{}, {}, KeywordFields()};
  table.rows.reserve(result.rows.size());
  for (KeyRow &row : result.rows) table.rows.push_back({std::move(row)});
  table.info["size_target"] = result.size_target;
  table.info["size_ref"] = result.size_ref;
  table.info["texts_target"] = result.texts_target;
  table.info["texts_ref"] = result.texts_ref;
  return table;
}

// ---------------------------------------------------------------- collocates

struct CollocateEntry {
  CollocateRecord row;
  int32_t left = 0;  // positions left of the node in row.at
};

std::string PositionName(const CollocateEntry &e, size_t i) {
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
  for (size_t m = 0; m < kRelationshipMeasureCount; ++m)
    fields.push_back(
        Computed<R>(kMeasureKeys[m], [m](const R &r) { return FiniteSingle(r.row.measures[m]); }));
  fields.push_back(Computed<R>("texts", [](const R &r) { return r.row.texts; }));
  return fields;
}

// The frame's columns: the positions spread out as L5 ... L1, R1 ... R5, as qv7 prints them.
std::vector<Column<CollocateEntry>> CollocateColumns(const CollocateSettings &s) {
  using R = CollocateEntry;
  std::vector<Column<R>> fields = CollocateFields(), columns(fields.begin(), fields.begin() + 3);
  for (size_t i = 0; i < static_cast<size_t>(s.left + s.right); ++i) {
    const std::string name = i < static_cast<size_t>(s.left)
                                 ? "L" + std::to_string(s.left - static_cast<int32_t>(i))
                                 : "R" + std::to_string(static_cast<int32_t>(i) - s.left + 1);
    columns.push_back({name, [i](const R &r) { return py::cast(r.row.at[i]); }});
  }
  columns.insert(columns.end(), fields.begin() + 4, fields.end());
  return columns;
}

Table<CollocateEntry> Collocates(const py::object &corpus, const std::string &node,
                                 const py::kwargs &kwargs) {
  const Options options = PythonOptions(CollocatesOptions());
  std::vector<std::string> operands = PathsOf(corpus);
  operands.insert(operands.begin(), node);
  const CollocatesJob job = CollocatesJobOf(Parsed("collocates", options, kwargs, operands));
  CollocatesResult result = RunReleased([&] { return RunCollocatesJob(job, nullptr); });
  Table<CollocateEntry> table{{}, {}, CollocateColumns(job.collocates)};
  table.rows.reserve(result.rows.size());
  for (CollocateRecord &row : result.rows)
    table.rows.push_back({std::move(row), job.collocates.left});
  table.info["node"] = node;
  table.info["a"] = result.a;
  table.info["N"] = result.N;
  table.info["texts"] = result.texts;
  table.info["span"] = py::make_tuple(job.collocates.left, job.collocates.right);
  return table;
}

// ---------------------------------------------------------------- concordance

// One concordance line, kept compact: a run of the whole Brown corpus gives a million of them.
struct ConcordRecord {
  std::string file;
  std::array<int32_t, 13> numbers{};  // search_number ... pos_in_section, in column order
  std::string left, hit, right;
};

constexpr const char *kConcordNumbers[13] = {"search_number",
                                             "hit_pos_in_characters",
                                             "hit_characters",
                                             "exact_hit_len",
                                             "words",
                                             "sentences",
                                             "paragraphs",
                                             "headings",
                                             "sections",
                                             "pos_in_sentence",
                                             "pos_in_paragraph",
                                             "pos_in_heading",
                                             "pos_in_section"};

std::vector<Column<ConcordRecord>> ConcordFields() {
  using R = ConcordRecord;
  std::vector<Column<R>> fields = {Field("file", &R::file)};
  for (size_t i = 0; i < 13; ++i)
    fields.push_back(Computed<R>(kConcordNumbers[i], [i](const R &r) { return r.numbers[i]; }));
  fields.push_back(Field("left", &R::left));
  fields.push_back(Field("hit", &R::hit));
  fields.push_back(Field("right", &R::right));
  return fields;
}

ConcordRecord RecordOf(ConcordLine &&line, const std::string &text) {
  const TSearchFound_Rec &hit = line.hit;
  const TSearchStatsRec &c = hit.count_stats;
  return {text,
          {hit.search_number, hit.hit_pos_in_characters, hit.hit_characters, hit.exact_hit_len,
           c.number[kCountWord], c.number[kCountSentence], c.number[kCountParagraph],
           c.number[kCountHeading], c.number[kCountSection], c.position[kCountSentence],
           c.position[kCountParagraph], c.position[kCountHeading], c.position[kCountSection]},
          std::move(line.left),
          std::move(line.middle),
          std::move(line.right)};
}

Table<ConcordRecord> Concord(const py::object &corpus, const py::object &search_words,
                             const py::kwargs &kwargs) {
  const Options options = PythonOptions(ConcordOptions());
  std::vector<std::string> operands = PathsOf(corpus);
  if (!search_words.is_none()) operands.insert(operands.begin(), TextOf(search_words));
  const ConcordSettings settings = ConcordSettingsOf(Parsed("concord", options, kwargs, operands));
  Table<ConcordRecord> table{{}, {}, ConcordFields()};
  const ConcordTotals totals = RunReleased([&] {
    return RunConcordJob(
        settings,
        [&](ConcordLine &&line, const std::string &text) {
          table.rows.push_back(RecordOf(std::move(line), text));
        },
        nullptr);
  });
  table.info["texts"] = totals.texts;
  table.info["hits"] = totals.hits;
  table.info["words"] = totals.words;
  table.info["sentences"] = totals.sentences;
  table.info["paragraphs"] = totals.paragraphs;
  return table;
}

// ---------------------------------------------------------------- detect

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
  Options options = PythonOptions(DetectOptions());
  const Options walk = CorpusWalkOptions(DetectWalk());
  options.insert(options.end(), walk.begin(), walk.end());
  const DetectJob job = DetectJobOf(Parsed("detect", options, kwargs, PathsOf(paths)));
  Table<DetectRecord> table{{}, {}, DetectFields()};
  RunReleased([&] {
    RunDetectJob(job, [&](const DetectRecord &record) { table.rows.push_back(record); });
  });
  return table;
}

// ---------------------------------------------------------------- lemmatiser

// Lists of one slot of the lemmatiser library: a lemma list's headwords and variants, and
// membership of match, stop and relation lists. qv7's jobs load --lemmas and --stop into slot 2.
// Every call takes its turn with the jobs, since the library's slots and result buffers are
// the process's.
class Lemmatiser {
 public:
  explicit Lemmatiser(int slot) : slot_(SlotOf(slot)) {}

  void Load(const py::object &path, const std::string &kind, uint32_t locale, bool ignore_case,
            bool allow_commas) {
    const uint8_t k = KindOf(kind);
    settings_[k] = {locale, ignore_case, allow_commas};
    const std::string file = TextOf(path);
    RunReleased([&] { LoadList(slot_, k, file, settings_[k]); });
  }

  void Clear(const std::string &kind) {
    const uint8_t k = KindOf(kind);
    RunReleased([&] { ClearOne(slot_, k); });
  }

  // The headword of a variant; None when the word is no stored variant or headword.
  std::optional<std::string> Headword(const std::string &word) const {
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
    return RunReleased([&] { return FoundInTheList(slot_, query.c_str(), 1, k) != nullptr; });
  }

  int slot() const { return slot_; }

 private:
  static uint8_t SlotOf(int slot) {
    if (slot < 0 || slot >= QV7_SLOT_COUNT)
      throw py::value_error("slot wants 0 to " + std::to_string(QV7_SLOT_COUNT - 1));
    return static_cast<uint8_t>(slot);
  }
  static uint8_t KindOf(const std::string &kind) {
    const std::pair<const char *, uint8_t> kKinds[] = {{"lemma", QV7_AS_LEMMA},
                                                       {"match", QV7_AS_MATCH},
                                                       {"stop", QV7_AS_STOP},
                                                       {"relation", QV7_AS_RELATION}};
    for (const auto &[name, value] : kKinds)
      if (kind == name) return value;
    throw py::value_error("kind wants lemma, match, stop or relation, not '" + kind + "'");
  }

  uint8_t slot_;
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
  static py::exception<UsageError> usage_error(m, "UsageError", PyExc_ValueError);
  static py::exception<Failure> failure(m, "Failure", PyExc_RuntimeError);
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const UsageError &e) {
      usage_error(e.what());
    } catch (const Failure &e) {
      failure(e.what());
    }
  });
  BindTable<WordListRow>(m, "WordListRow", "WordList", WordListFields());
  BindTable<KeywordRecord>(m, "Keyword", "Keywords", KeywordFields());
  BindTable<CollocateEntry>(m, "Collocate", "Collocates", CollocateFields());
  BindTable<ConcordRecord>(m, "ConcordLine", "Concordance", ConcordFields());
  BindTable<DetectRecord>(m, "Detected", "Detection", DetectFields());
  m.def("concord", &Concord, py::arg("corpus"), py::arg("search_words") = py::none(),
        "A concordance of the search words (or of regex=...) over the corpus.");
  m.def("wordlist", &Wordlist, py::arg("corpus"), "The frequency word list of the corpus.");
  m.def("clusters", &Clusters, py::arg("corpus"), py::arg("n"),
        "The frequency list of the n-word clusters of the corpus.");
  m.def("keywords", &Keywords, py::arg("target"), py::arg("reference"),
        "The key words of the target corpus against the reference corpus.");
  m.def("collocates", &Collocates, py::arg("corpus"), py::arg("node"),
        "The collocates of the node across the corpus, with their association measures.");
  m.def("detect", &Detect, py::arg("path"), "What each file holds.");
  BindLemmatiser(m);
}
