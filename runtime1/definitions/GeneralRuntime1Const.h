// The first unit of the translatable message catalogue: every user-visible text of the
// package is a named entry ("_QVWordList") with its English text; a translation replaces texts
// by name. Later catalogue units add their tables through RegisterResStringTable.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One catalogue entry: its name (beginning with "_QV") and its English text.
struct TQVResourceString {
  const char *name;
  const char16_t *english;
};

// The entries of this unit, as X(Identifier, English text). The handle of each is
// qvres::QV<Identifier> and its catalogue name "_QV<Identifier>".
#define QV_GENERAL_RUNTIME1_TEXTS(X)                                                 \
  /* list-type captions */                                                           \
  X(WordList, u"Word list")                                                          \
  X(KeyWordList, u"Key word list")                                                   \
  X(SalientDatabase, u"Salient Database")                                            \
  X(DetailedConsistencyRelationsList, u"Detailed Consistency Relations List")        \
  X(DetailedConsistencyList, u"Detailed Consistency List")                           \
  X(CollocateList, u"Collocate List")                                                \
  X(SalientAsTallyman, u"Salient as Tallyman")                                       \
  X(KWDBaseAsTallyman, u"KWDBase as Tallyman")                                       \
  X(AssociatesAsTallyman, u"Associates as Tallyman")                                 \
  X(ClumpsAsTallyman, u"Clumps as Tallyman")                                         \
  X(ConcordanceList, u"Concordance list")                                            \
  X(SalientPlotList, u"Salient Plot list")                                           \
  X(ConcordancePlotList, u"Concordance Plot list")                                   \
  X(ConcordanceClusterList, u"Concordance Cluster List")                             \
  X(ConcordancePatternList, u"Concordance Pattern List")                             \
  X(AssociateList, u"Associate List")                                                \
  X(ClumpList, u"Clump List")                                                        \
  X(FilenameList, u"Filename List")                                                  \
  X(LinkList, u"Link List")                                                          \
  X(StatisticsList, u"Statistics List")                                              \
  X(TimelineList, u"Timeline List")                                                  \
  X(AlignerList, u"Aligner List")                                                    \
  X(TextList, u"Text List")                                                          \
  X(TallymanIndexList, u"Tallyman Index List")                                       \
  X(SalientClusterList, u"Salient Cluster list")                                     \
  X(Notes, u"Notes")                                                                 \
  X(SourceText, u"source text")                                                      \
  X(RelationshipsList, u"Relationships List")                                        \
  X(ViewerList, u"Viewer List")                                                      \
  X(QVConcgramList, u"QVConcgram List")                                              \
  X(MarkupList, u"Markup List")                                                      \
  X(SectionList, u"Section List")                                                    \
  X(ChargramList, u"Chargram List")                                                  \
  X(Sort, u"Sort")                                                                   \
  /* booleans as words */                                                            \
  X(True, u"true")                                                                   \
  X(False, u"false")                                                                 \
  /* failures to open a document or start a program */                               \
  X(NotEnoughMemoryToRun, u"Not enough memory to run ")                              \
  X(CantAccess, u"Can't access ")                                                    \
  X(AlreadyRunning, u" already running")                                             \
  X(SharingProblem, u"Sharing problem: ")                                            \
  X(CantHandleFilesEnding, u"Can't handle files ending ")                            \
  X(CantCommunicateWith, u"Can't communicate with ")                                 \
  /* questions and warnings about files, folders and drives */                       \
  X(Confirmation, u"Confirmation")                                                   \
  X(OverwriteFile, u"Overwrite %s?")                                                 \
  X(OverwriteFileWithBackup, u"Overwrite %s (with backup)?")                         \
  X(DeleteFileQuery, u"Delete %s?")                                                  \
  X(LittleDiskSpace, u"Only %dMb space left on %s -- Proceed?")                      \
  X(WontDeleteAllFilesOn, u"Won't delete all files on ")                             \
  X(NoWay, u"No Way!")                                                               \
  X(Sure, u"Sure?")                                                                  \
  X(FilesAlreadyFoundThere, u"File(s) already found there.")                         \
  X(DeleteTheOneFile, u"Delete the one %s file in %s?")                              \
  X(DeleteAllFilesIn, u"Delete all %d %s files in %s?")                              \
  /* lists of search words */                                                        \
  X(Etc, u"etc.")                                                                    \
  /* dates and the kinds of time-line period */                                      \
  X(Unknown_date_str, u"<no date found>")                                            \
  X(TimeLineUnknown, u"unknown")                                                     \
  X(TimeLineMillennia, u"millennia")                                                 \
  X(TimeLineCenturies, u"centuries")                                                 \
  X(TimeLineDecades, u"decades")                                                     \
  X(TimeLineYears, u"years")                                                         \
  X(TimeLineMonths, u"months")                                                       \
  X(TimeLineWeeks, u"weeks")                                                         \
  X(TimeLineDays, u"days")                                                           \
  X(TimeLineHours, u"hours")                                                         \
  X(TimeLineDataField, u"data field")                                                \
  X(TimeLineCustom, u"custom")                                                       \
  X(TimeLineSpare, u"spare")                                                         \
  /* tag treatment of the text settings */                                           \
  X(TagTreatment, u"tag treatment = %s")                                             \
  X(WordsNoTags, u"words, no tags")                                                  \
  X(TagsAsAffixToWords, u"tags as %s to words")                                      \
  X(Prefix, u"prefix")                                                               \
  X(Suffix, u"suffix")                                                               \
  X(TagsOnlyNoWords, u"tags only, no words")                                         \
  /* the section markers of the text settings */                                     \
  X(SentenceStartMarked, u"sentence start marked: %s")                               \
  X(SentenceEndMarked, u"sentence end marked: %s")                                   \
  X(ParagraphStartMarked, u"paragraph start marked: %s")                             \
  X(ParagraphEndMarked, u"paragraph end marked: %s")                                 \
  X(HeadingStartMarked, u"heading start marked: %s")                                 \
  X(HeadingEndMarked, u"heading end marked: %s")                                     \
  X(SectionStartMarked, u"section start marked: %s")                                 \
  X(SectionEndMarked, u"section end marked: %s")                                     \
  X(NotMarked, u"(not marked)")                                                      \
  /* symbols for line breaks and tabs in typed-in text */                            \
  X(EnterSymbol, u"<Enter>")                                                         \
  X(TabSymbol, u"<Tab>")                                                             \
  /* concordance word positions */                                                   \
  X(SpanLeft, u"L")                                                                  \
  X(SpanRight, u"R")                                                                 \
  X(SpanCentre, u"Centre")                                                           \
  /* answers and sizes in the string utilities */                                    \
  X(Yes, u"Yes")                                                                     \
  X(No, u"No")                                                                       \
  X(Bytes, u"bytes")                                                                 \
  X(Kb, u"Kb")                                                                       \
  X(Mb, u"Mb")                                                                       \
  X(Gb, u"Gb")                                                                       \
  /* colour categories: the drop-down captions of the condition kinds */             \
  X(CcpIgnore, u"ignore")                                                            \
  X(CcpFoundAnywhereIn, u"!X found anywhere in !C")                                  \
  X(CcpFoundWithinNWordsOf, u"!X found in !C within 99999 words of !W")              \
  X(CcpFoundWithinNWordsToLeftOf, u"!X found in !C within 99999 words left of !W")   \
  X(CcpFoundWithinNWordsToRightOf, u"!X found in !C within 99999 words right of !W") \
  X(CcpEndsWith, u"!C ends with !X")                                                 \
  X(CcpStartsWith, u"!C starts with !X")                                             \
  X(CcpWordLengthEquals, u"length of !C = !X")                                       \
  X(CcpWordLengthGreaterThan, u"length of !C is above !X")                           \
  X(CcpWordLengthLessThan, u"length of !C is below !X")                              \
  X(CcpEquals, u"!C = !X")                                                           \
  X(CcpBetween, u"!C is between !X and !Y")                                          \
  X(CcpGreaterThan, u"!C is above !X")                                               \
  X(CcpLessThan, u"!C is below !X")                                                  \
  X(CcpIsJoinedHead, u"item heads a joined group")                                   \
  X(CcpIsJoinedMember, u"item is a member of a joined group")                        \
  X(CcpIsMarked, u"item is marked")                                                  \
  X(CcpIsMatched, u"item is matched")                                                \
  /* colour categories: the parts of a filled-in condition */                        \
  X(CcColumnAndNameValue, u"col %d (%s) value")                                      \
  X(CcValueOfColumn, u"value of column %s")                                          \
  X(CcColumnValue, u"%s column value")                                               \
  X(CcColumnText, u"%s column text")                                                 \
  X(CcLengthOf, u"length of %s")                                                     \
  X(CcFoundAnywhereIn, u"%s found anywhere in %s")                                   \
  X(CcFoundWithinNWordsOf, u"%s found in %s within %d words of %s")                  \
  X(CcFoundWithinNWordsLeftOf, u"%s found in %s within %d words left of %s")         \
  X(CcFoundWithinNWordsRightOf, u"%s found in %s within %d words right of %s")       \
  X(CcEndsWith, u"%s ends with %s")                                                  \
  X(CcStartsWith, u"%s starts with %s")                                              \
  X(CcEquals, u"%s = %s")                                                            \
  X(CcIsAbove, u"%s is above %s")                                                    \
  X(CcIsBelow, u"%s is below %s")                                                    \
  X(CcIsBetween, u"%s is between %s and %s")                                         \
  X(CcFollowsAlphabetically, u"%s follows %s alphabetically")                        \
  X(CcBeforeAlphabetically, u"%s before %s alphabetically")

namespace qvres {
#define QV_DECLARE_RES_STRING(id, text) inline constexpr TQVResourceString QV##id{"_QV" #id, text};
QV_GENERAL_RUNTIME1_TEXTS(QV_DECLARE_RES_STRING)
#undef QV_DECLARE_RES_STRING
}  // namespace qvres

// The current text of an entry: its translation when one was set, else its English text.
std::u16string LoadResString(const TQVResourceString &entry);

// The current text of the entry of that name; empty when no registered table has it.
std::u16string LoadResStringByName(std::string_view name);

// True when a registered table has an entry of that name.
bool ResStringExists(std::string_view name);

// Replaces the text of the named entry (a translation); false, changing nothing, when no
// registered table has that name.
bool SetResStringTranslation(std::string_view name, std::u16string text);

// Drops every translation: all entries show their English texts again.
void ClearResStringTranslations();

// Adds a table of entries to the catalogue (the tables of later catalogue units). The entries
// must live as long as the process. A name already registered keeps its first entry.
void RegisterResStringTable(std::span<const TQVResourceString *const> entries);

// The pattern with its "%s" and "%d" filled in order by args; a mark without an argument left
// stays as it is, and arguments without a mark are dropped, so that a translated pattern
// never fails.
std::u16string FillIn(std::u16string_view pattern, std::initializer_list<std::u16string> args);

// The entries of this unit, in the order above.
std::span<const TQVResourceString *const> GeneralRuntime1ResStrings();
