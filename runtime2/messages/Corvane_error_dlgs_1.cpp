// The message functions of Corvane_error_dlgs_1.h: each composes its message from the texts of
// its catalogue row (message_rows.h) and its arguments, and shows it.
#include "runtime2/messages/Corvane_error_dlgs_1.h"

#include <initializer_list>

#include "platform/date_time.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/definitions/my_types_tools.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/logging_utilities.h"

namespace {

// The row of a message function; every function names its own row (message_rows.h).
const TMessageCatalogueRow &Row(TMessageId id) {
  // Every function below goes through this one lookup, so a function's id decides all the texts,
  // buttons and help topic of its dialog.
  return MessageRow(id);
}

// Lines of a composed message are joined by a bare carriage return, never by CR LF.
constexpr char16_t kCR = u'\r';
const std::u16string kQuote = u"\"";

// Clears the busy flag however the dialog ends.
struct BusyFlagGuard {
  // The flag is set when the guard is made and cleared when it is destroyed, so a dialog that
  // throws still clears the flag.
  BusyFlagGuard() { Global_ErrorMessageBusy = true; }
  ~BusyFlagGuard() { Global_ErrorMessageBusy = false; }
  // A copy's destructor would clear the flag while the original guard was still holding it.
  BusyFlagGuard(const BusyFlagGuard &) = delete;
  BusyFlagGuard &operator=(const BusyFlagGuard &) = delete;
};

// Shows the row's first text filled with the arguments.
int32_t ShowSimple(platform::TForm *owner, TMessageId id, const std::vector<TFormatArg> &args) {
  // Only the row's first text is used; any further texts of the row are not shown. The dialog's
  // result is returned unchanged, so the callers can compare it with mrYes or mrOk.
  const auto &row = Row(id);
  return ShowMessageRow(owner, row, FormatMessageText(MessagePiece(row, 0), args));
}

}  // namespace

void N_DuplicatesFound(platform::TForm *owner, float count) {
  const auto &row = Row(TMessageId::N_DuplicatesFound_1);
  // The float is widened to double because that is the argument kind used for numbers that are not
  // whole. The dialog's answer is dropped.
  ShowMessageRow(owner, row, FormatMessageText(MessagePiece(row, 0), {double{count}}));
}

bool NFilesPresentOnDisk(platform::TForm *owner, float present, float total) {
  const auto &row = Row(TMessageId::NFilesPresentOnDisk_2);
  std::u16string message;
  // There are three cases. If nothing is present (zero or below), text 0 is shown with no numbers.
  // If only some are present, for example 3 of 5, text 1 is filled with 3 and 5. If all are
  // present, for example 5 of 5, text 2 is filled with 5 alone.
  if (present <= 0) {
    message = MessagePiece(row, 0);
  } else if (present != total) {
    message = FormatMessageText(MessagePiece(row, 1), {double{present}, double{total}});
  } else {
    message = FormatMessageText(MessagePiece(row, 2), {double{present}});
  }
  // The result is true only when the answer is mrOk.
  return ShowMessageRow(owner, row, message) == mrOk;
}

int32_t FileHasHolesSoSkipIt(platform::TForm *owner, const std::u16string &file_name,
                             int32_t percentage, const std::u16string &context) {
  const auto &row = Row(TMessageId::FileHasHolesSoSkipIt_3);
  // The layout is: the file name, a line break, text 0, text 1 in quotes, text 2 filled with the
  // percentage, a line break, text 3, the context in quotes, text 4, a line break, and text 5. The
  // row needs all six texts.
  const std::u16string message =
      file_name + kCR + MessagePiece(row, 0) + kQuote + MessagePiece(row, 1) + kQuote +
      FormatMessageText(MessagePiece(row, 2), {int64_t{percentage}}) + kCR + MessagePiece(row, 3) +
      kQuote + context + kQuote + MessagePiece(row, 4) + kCR + MessagePiece(row, 5);
  return ShowMessageRow(owner, row, message);
}

bool DoYouWantToSave(platform::TForm *owner, const std::u16string &file_name,
                     const std::bitset<kListTypeCount> &list_types) {
  std::u16string description;
  // With no list type set, the bare file name is the description and the "modified" resource is
  // not used.
  if (list_types.none()) {
    description = file_name;
  } else {
    std::u16string names;
    // The names of the set types are joined by ", " in index order; for example, types 0 and 2
    // give the name of 0, a comma, then the name of 2. A set type whose name is empty adds
    // nothing.
    for (int type = 0; type < kListTypeCount; ++type) {
      if (!list_types.test(type)) continue;
      if (!names.empty()) names += u", ";
      names += list_type_as_string[type];
    }
    const std::u16string modified = LoadResString(qvres::QVMsg_DoYouWantToSave_Modified);
    if (!names.empty()) {
      description = FormatMessageText(modified, {names});
    } else if (!file_name.empty()) {
      description = FormatMessageText(modified, {file_name});
    }
  }
  // With no description (no file name, and no named type), the function asks nothing and returns
  // false.
  if (description.empty()) return false;
  const std::u16string question = LoadResString(qvres::QVMsg_DoYouWantToSave_Question);
  const int32_t answer = ShowMessageRow(owner, Row(TMessageId::DoYouWantToSave_2),
                                        FormatMessageText(question, {description}));
  // A timed-out dialog also counts as yes, whatever the answer was.
  return answer == mrYes || Global_TimedOut;
}

bool OKToHighlightCollocateInConcordance(platform::TForm *owner, const std::u16string &text1,
                                         const std::u16string &text2, const std::u16string &text3,
                                         bool &timed_out) {
  const auto &row = Row(TMessageId::OKToHighlightCollocateInConcordance_4);
  // Text 0 is filled with the three texts. Text 1 is filled with the row's own texts 2 and 3 and
  // appended directly, with no line break.
  const std::u16string message =
      FormatMessageText(MessagePiece(row, 0), {text1, text2, text3}) +
      FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2), MessagePiece(row, 3)});
  // The wait comes before the guard is made. Made earlier, the guard would wait on its own flag.
  WaitedFor(Global_ErrorMessageBusy, 5);
  BusyFlagGuard busy;
  // The dialog is called directly, not through ShowMessageRow, so the caller's timed_out receives
  // the dialog's timeout state. The caption comes from the row's caption resource. The row's
  // caption and default button are dereferenced, so this row must have both.
  return FormCentredMessageDlg(owner, timed_out, LoadResString(*row.caption), message, row.type,
                               row.buttons, row.help_topic, Global_HelpProc, *row.default_button, 5,
                               true) == mrYes;
}

void SourceTextFileNotFound(platform::TForm *owner) {
  // Functions like this one pass an empty argument list, so text 0 goes to FormatMessageText with
  // nothing to fill in.
  ShowSimple(owner, TMessageId::SourceTextFileNotFound_0, {});
}

void NoPreferredLanguageButSetTo(platform::TForm *owner, const std::u16string &language) {
  ShowSimple(owner, TMessageId::NoPreferredLanguageButSetTo_1, {language});
}

void NoFontsAvailableForLanguage(platform::TForm *owner, const std::u16string &language) {
  ShowSimple(owner, TMessageId::NoFontsAvailableForLanguage_1, {language});
}

void WordlistTXTFilenameNeeded(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::WordlistTXTFilenameNeeded_0, {});
}

void OutputFilenameNeeded(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::OutputFilenameNeeded_0, {});
}

void ResultsAddedToNotes(platform::TForm *owner, const std::u16string &name) {
  ShowSimple(owner, TMessageId::ResultsAddedToNotes_1, {name});
}

void ResultsAreInTab(platform::TForm *owner, const std::u16string &tab_label) {
  ShowSimple(owner, TMessageId::ResultsAreInTab_1, {tab_label});
}

void SuggestYouUpdateYourVersion(platform::TForm *owner, int32_t age_in_days) {
  // Integers are passed as int64_t and other numbers as double. FormatMessageText takes only the
  // argument kinds that are listed.
  ShowSimple(owner, TMessageId::SuggestYouUpdateYourVersion_1, {int64_t{age_in_days}});
}

void CantCompareWithSameFile(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::CantCompareWithSameFile_0, {});
}

void ConvertedTextsSavedWithConvertedExt(platform::TForm *owner, const std::u16string &extension) {
  ShowSimple(owner, TMessageId::ConvertedTextsSavedWithConvertedExt_1, {extension});
}

void TextHasCharactersNeedingDifferentFont(platform::TForm *owner,
                                           const std::u16string &sample_symbols,
                                           const std::u16string &font_name) {
  ShowSimple(owner, TMessageId::TextHasCharactersNeedingDifferentFont_2,
             {sample_symbols, font_name});
}

void CantMergeWithSameFile(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::CantMergeWithSameFile_0, {});
}

void ProvideAFilenameOrCancel(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::ProvideAFilenameOrCancel_0, {});
}

void NoFilesSelected(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::NoFilesSelected_0, {});
}

void NoColumnSelected(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::NoColumnSelected_0, {});
}

void NoMutualInfoData(platform::TForm *owner, int32_t minimum_frequency, float maximum_percentage,
                      const std::u16string &name) {
  // The argument order follows the parameters: the frequency, then the percentage, then the name.
  ShowSimple(owner, TMessageId::NoMutualInfoData_3,
             {int64_t{minimum_frequency}, double{maximum_percentage}, name});
}

void IndexFilenameNeeded(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::IndexFilenameNeeded_0, {});
}

bool FailedToCreateFileOrFolder(platform::TForm *owner, const std::u16string &path) {
  // The result of every bool function from here to UnMatchedBracketInX is fixed at true, whatever
  // the user answers.
  ShowSimple(owner, TMessageId::FailedToCreateFileOrFolder_1, {path});
  return true;
}

bool FailedToPrepareTextConversion(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::FailedToPrepareTextConversion_0, {});
  return true;
}

bool NoReferenceCorpus(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::NoReferenceCorpus_0, {});
  return true;
}

bool NoProblem(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::NoProblem_0, {});
  return true;
}

bool CantFindAnyOfTheFiles(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::CantFindAnyOfTheFiles_0, {});
  return true;
}

bool NModificationsMade(platform::TForm *owner, float count) {
  ShowSimple(owner, TMessageId::NModificationsMade_1, {double{count}});
  return true;
}

bool InvalidWordAndFrequency(platform::TForm *owner, const std::u16string &word,
                             int32_t frequency) {
  ShowSimple(owner, TMessageId::InvalidWordAndFrequency_2, {word, int64_t{frequency}});
  return true;
}

bool InvalidNumber(platform::TForm *owner, const std::u16string &text) {
  ShowSimple(owner, TMessageId::InvalidNumber_1, {text});
  return true;
}

bool UndefinedTimeLineBasis(platform::TForm *owner) {
  ShowSimple(owner, TMessageId::UndefinedTimeLineBasis_0, {});
  return true;
}

bool UnMatchedBracketInX(platform::TForm *owner, const std::u16string &text) {
  ShowSimple(owner, TMessageId::UnMatchedBracketInX_1, {text});
  return true;
}

bool StoppedWhenProcessingX(platform::TForm *owner, const std::u16string &item) {
  ShowSimple(owner, TMessageId::StoppedWhenProcessingX_1, {item});
  // This function and the next two always return false, whatever the answer.
  return false;
}

bool FailedToRead(platform::TForm *owner, const std::u16string &file_name) {
  ShowSimple(owner, TMessageId::FailedToRead_1, {file_name});
  return false;
}

bool FailedToRename(platform::TForm *owner, const std::u16string &old_name,
                    const std::u16string &new_name) {
  ShowSimple(owner, TMessageId::FailedToRename_2, {old_name, new_name});
  return false;
}

int32_t AskInstallerToSetUserReadWriteFolder(platform::TForm *owner, const std::u16string &folder) {
  // The int32_t functions return the raw dialog result for the caller to read.
  return ShowSimple(owner, TMessageId::AskInstallerToSetUserReadWriteFolder_1, {folder});
}

int32_t TextFileStatisticsNeededForX(platform::TForm *owner, const std::u16string &name) {
  return ShowSimple(owner, TMessageId::TextFileStatisticsNeededForX_1, {name});
}

int32_t FirstChooseTexts(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::FirstChooseTexts_0, {});
}

int32_t FolderIsReadOnly(platform::TForm *owner, const std::u16string &folder) {
  return ShowSimple(owner, TMessageId::FolderIsReadOnly_1, {folder});
}

int32_t LimitOfKeywordLinksReached(platform::TForm *owner, int32_t limit) {
  return ShowSimple(owner, TMessageId::LimitOfKeywordLinksReached_1, {int64_t{limit}});
}

int32_t FileIsEmpty(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, TMessageId::FileIsEmpty_1, {file_name});
}

int32_t MenuShortcutAlreadyInUse(platform::TForm *owner, const std::u16string &shortcut,
                                 const std::u16string &command,
                                 const std::u16string &other_command) {
  return ShowSimple(owner, TMessageId::MenuShortcutAlreadyInUse_3,
                    {shortcut, command, other_command});
}

int32_t NoPrinterInstalled(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::NoPrinterInstalled_0, {});
}

int32_t LimitOfConcordanceEntriesReached(platform::TForm *owner, int32_t limit) {
  return ShowSimple(owner, TMessageId::LimitOfConcordanceEntriesReached_1, {int64_t{limit}});
}

int32_t NoConcordanceEntriesFound(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::NoConcordanceEntriesFound_0, {});
}

int32_t NoCorruptFilesFound(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::NoCorruptFilesFound_0, {});
}

int32_t FileIsOpenPleaseCloseIt(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, TMessageId::FileIsOpenPleaseCloseIt_1, {file_name});
}

bool UseCustomSortForLanguage(platform::TForm *owner, const std::u16string &language_name) {
  // True only on mrYes. Any other button, OK included, gives false.
  return ShowSimple(owner, TMessageId::UseCustomSortForLanguage_1, {language_name}) == mrYes;
}

bool ModifySourceTextsForSet(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::ModifySourceTextsForSet_0, {}) == mrYes;
}

bool ModifySourceTextsForSearchWord(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::ModifySourceTextsForSearchWord_0, {}) == mrYes;
}

bool OKtoSaveAgainAs(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, TMessageId::OKtoSaveAgainAs_1, {file_name}) == mrYes;
}

bool OKtoOverwriteWithBackupQ(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, TMessageId::OKtoOverwriteWithBackupQ_1, {file_name}) == mrYes;
}

bool IncludeZipsToo(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::IncludeZipsToo_0, {}) == mrYes;
}

bool ChangeFontsColoursEtc(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::ChangeFontsColoursEtc_0, {}) == mrYes;
}

bool InsertBrackets(platform::TForm *owner, const std::u16string &example) {
  return ShowSimple(owner, TMessageId::InsertBrackets_1, {example}) == mrYes;
}

bool OKtoMoveFilesToSubFolders(platform::TForm *owner, const std::u16string &files_description,
                               const std::u16string &template_name) {
  // This one and those below it compare with mrOk, not mrYes. A Yes answer gives false here, and
  // the catalogue row's buttons decide which answer can come back.
  return ShowSimple(owner, TMessageId::OKtoMoveFilesToSubFolders_2,
                    {files_description, template_name}) == mrOk;
}

bool ModifySourceTexts(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::ModifySourceTexts_0, {}) == mrOk;
}

bool ClosingAndRestarting(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::ClosingAndRestarting_0, {}) == mrOk;
}

bool OKToCloseNowForDownloadCheck(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::OKToCloseNowForDownloadCheck_0, {}) == mrOk;
}

bool MediaLookupTableNotFound(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::MediaLookupTableNotFound_0, {}) == mrOk;
}

bool MediaStartOfFilenameUndefined(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::MediaStartOfFilenameUndefined_0, {}) == mrOk;
}

bool TwoNumbersAndComma(platform::TForm *owner, const std::u16string &text,
                        const std::u16string &separator) {
  return ShowSimple(owner, TMessageId::TwoNumbersAndComma_2, {text, separator}) == mrOk;
}

bool OKtoDelete(platform::TForm *owner, const std::u16string &name) {
  return ShowSimple(owner, TMessageId::OKtoDelete_1, {name}) == mrOk;
}

bool OKtoCreateDir(platform::TForm *owner, const std::u16string &folder) {
  return ShowSimple(owner, TMessageId::OKtoCreateDir_1, {folder}) == mrOk;
}

bool ChooseLanguage(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::ChooseLanguage_0, {}) == mrOk;
}

bool NFilesLoaded(platform::TForm *owner, float count) {
  return ShowSimple(owner, TMessageId::NFilesLoaded_1, {double{count}}) == mrOk;
}

bool NFilesSaved(platform::TForm *owner, float count) {
  return ShowSimple(owner, TMessageId::NFilesSaved_1, {double{count}}) == mrOk;
}

int32_t OpenFileInBrowserOrNotepad(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, TMessageId::OpenFileInBrowserOrNotepad_1, {file_name});
}

int32_t ChangeLanguageFromXToY(platform::TForm *owner, const std::u16string &old_language,
                               const std::u16string &new_language) {
  return ShowSimple(owner, TMessageId::ChangeLanguageFromXToY_2, {old_language, new_language});
}

int32_t ChangeLanguageFrom(platform::TForm *owner, const std::u16string &language,
                           const std::u16string &detail) {
  return ShowSimple(owner, TMessageId::ChangeLanguageFrom_2, {language, detail});
}

int32_t JoinXtoY(platform::TForm *owner, const std::u16string &entry1,
                 const std::u16string &entry2) {
  return ShowSimple(owner, TMessageId::JoinXtoY_2, {entry1, entry2});
}

int32_t UnJoinAll(platform::TForm *owner) {
  return ShowSimple(owner, TMessageId::UnJoinAll_0, {});
}

int32_t OKtoSaveXInUnicode(platform::TForm *owner, const std::u16string &name) {
  return ShowSimple(owner, TMessageId::OKtoSaveXInUnicode_1, {name});
}

int32_t OKtoReplaceWithNewVersion(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, TMessageId::OKtoReplaceWithNewVersion_1, {file_name});
}

int32_t OKtoReplaceWithNewVersionWithBackup(platform::TForm *owner,
                                            const std::u16string &file_name) {
  return ShowSimple(owner, TMessageId::OKtoReplaceWithNewVersionWithBackup_1, {file_name});
}

namespace {

// The row's texts, in order, joined by carriage returns.
std::u16string Lines(std::initializer_list<std::u16string> lines) {
  std::u16string text;
  for (const std::u16string &line : lines) {
    // A line break is added only once the text is non-empty, so leading empty lines vanish but
    // later empty lines stay. For example, {"", "b"} gives "b", while {"a", "", "b"} gives "a",
    // two line breaks, then "b".
    if (!text.empty()) text.push_back(kCR);
    text += line;
  }
  return text;
}

int32_t ShowText(platform::TForm *owner, TMessageId id, const std::u16string &message,
                 int32_t timeout_seconds = 0) {
  // A timeout of 0 is passed unless the caller gives one.
  return ShowMessageRow(owner, Row(id), message, timeout_seconds);
}

// "No %s found at current settings" and its kind: the row's two texts filled into one.
int32_t ShowInnerFilled(platform::TForm *owner, TMessageId id) {
  const auto &row = Row(id);
  // Text 1 is not shown on its own line; it is the single argument filled into text 0.
  return ShowMessageRow(owner, row,
                        FormatMessageText(MessagePiece(row, 0), {MessagePiece(row, 1)}));
}

// The message of InformationMessage's dialog, with the catalogue's own help topic.
int32_t ShowAsInformation(platform::TForm *owner, TMessageId id) {
  // Only text 0 and the help topic come from this id's row. The dialog type and buttons are those
  // of InformationMessage's own row.
  return InformationMessage(owner, MessagePiece(Row(id), 0), Row(id).help_topic);
}

std::u16string Quoted(const std::u16string &text) {
  return kQuote + text + kQuote;
}

}  // namespace

void ProblemWithXOrStopPressed(platform::TForm *owner, const std::u16string &item) {
  const auto &row = Row(TMessageId::ProblemWithXOrStopPressed_1);
  // The first line is text 0 filled with the item; the second is text 1 as it stands.
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0), {item}), MessagePiece(row, 1)}));
}

void FailedToSave(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row(TMessageId::FailedToSave_1);
  ShowMessageRow(owner, row, Lines({MessagePiece(row, 0), Quoted(file_name)}));
}

void SavedOK(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row(TMessageId::SavedOK_1);
  // SavedOK is the only function in this group that passes a timeout: 8 seconds.
  ShowMessageRow(owner, row, Lines({file_name, MessagePiece(row, 0)}), 8);
}

bool CouldntDoDetailedConsistencyOn(platform::TForm *owner,
                                    const std::vector<std::u16string> &paths) {
  const auto &row = Row(TMessageId::CouldntDoDetailedConsistencyOn_1);
  // Every line ends in a line break, the last path included, and text 1 filled with text 2 follows
  // the last path.
  std::u16string message = MessagePiece(row, 0) + kCR;
  for (const std::u16string &path : paths) {
    // Only '/' is taken as a separator: "/a/b/c.txt" shows as "c.txt", a path with no '/' is shown
    // whole, and a path ending in '/' gives an empty line.
    const size_t slash = path.find_last_of(u'/');
    message += (slash == std::u16string::npos ? path : path.substr(slash + 1)) + kCR;
  }
  message += FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2)});
  ShowMessageRow(owner, row, message);
  return true;
}

bool CantComputeKWSIfDifferentLanguages(platform::TForm *owner) {
  // The answer is dropped and true is returned. The same holds for the next three functions.
  ShowInnerFilled(owner, TMessageId::CantComputeKWSIfDifferentLanguages_0);
  return true;
}

bool NoChargramsFound(platform::TForm *owner) {
  ShowInnerFilled(owner, TMessageId::NoChargramsFound_0);
  return true;
}

bool NoKeyWordLinksFound(platform::TForm *owner) {
  ShowInnerFilled(owner, TMessageId::NoKeyWordLinksFound_0);
  return true;
}

bool NoSalientFound(platform::TForm *owner) {
  ShowInnerFilled(owner, TMessageId::NoSalientFound_0);
  return true;
}

bool CantFindOneOfTheFiles(platform::TForm *owner, const std::u16string &file_name,
                           int32_t message_number, int32_t maximum) {
  const auto &row = Row(TMessageId::CantFindOneOfTheFiles_3);
  // The message number and the maximum both fill the second line. The file name fills the first.
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0), {file_name}),
                        FormatMessageText(MessagePiece(row, 1),
                                          {int64_t{message_number}, int64_t{maximum}})}));
  return true;
}

bool CantDeleteThisColumnOfData(platform::TForm *owner, int32_t column,
                                const std::u16string &heading) {
  // The column number comes first among the arguments, then the heading.
  ShowSimple(owner, TMessageId::CantDeleteThisColumnOfData_2, {int64_t{column}, heading});
  return true;
}

bool CantEditThisColumnOfData(platform::TForm *owner, int32_t column, const std::u16string &part) {
  const auto &row = Row(TMessageId::CantEditThisColumnOfData_2);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0), {int64_t{column}}),
                        MessagePiece(row, 1) + part + MessagePiece(row, 2)}));
  return true;
}

namespace {
// Messages of the row's texts as lines, nothing filled in.
int32_t ShowLines(platform::TForm *owner, TMessageId id) {
  const auto &row = Row(id);
  std::u16string message;
  // Unlike Lines, the line break here depends on the index, so an empty first text still leaves a
  // line break before the second.
  for (size_t i = 0; i < row.PieceCount(); ++i) {
    if (i > 0) message.push_back(kCR);
    message += MessagePiece(row, i);
  }
  return ShowMessageRow(owner, row, message);
}
}  // namespace

bool CantMakeClustersWithoutIndex(platform::TForm *owner) {
  ShowLines(owner, TMessageId::CantMakeClustersWithoutIndex_0);
  return true;
}

bool CantComputeMIWithoutIndex(platform::TForm *owner) {
  ShowLines(owner, TMessageId::CantComputeMIWithoutIndex_0);
  return true;
}

bool MustSelectUnjoinEntry(platform::TForm *owner) {
  ShowLines(owner, TMessageId::MustSelectUnjoinEntry_0);
  return true;
}

bool IsntCorvaneFile(platform::TForm *owner, const std::u16string &file_name) {
  // The file name goes on the first line and the row's text 0 under it. The timeout is ShowText's
  // default.
  ShowText(owner, TMessageId::IsntCorvaneFile_1,
           Lines({file_name, MessagePiece(Row(TMessageId::IsntCorvaneFile_1), 0)}));
  return true;
}

bool IsntACurrentCorvaneFile(platform::TForm *owner, const std::u16string &file_name) {
  ShowText(owner, TMessageId::IsntACurrentCorvaneFile_1,
           Lines({file_name, MessagePiece(Row(TMessageId::IsntACurrentCorvaneFile_1), 0)}));
  return true;
}

bool UsingTempFile(platform::TForm *owner, const std::u16string &file_name) {
  // This row's text comes first here, and the quoted file name comes under it.
  ShowText(owner, TMessageId::UsingTempFile_1,
           Lines({MessagePiece(Row(TMessageId::UsingTempFile_1), 0), Quoted(file_name)}));
  return true;
}

int32_t InformationMessage(platform::TForm *owner, const std::u16string &message,
                           int32_t help_topic) {
  const auto &row = Row(TMessageId::InformationMessage_2);
  // The type and buttons come from this row, but the help topic is the caller's. Global_TimedOut
  // receives the timeout state, 0 is passed as the default button, and no caption is passed.
  return FormCentredMessageDlg(owner, Global_TimedOut, message, row.type, row.buttons, help_topic,
                               Global_HelpProc, 0, false);
}

int32_t CollocateAssociationNotComputed(platform::TForm *owner) {
  // All of this row's texts are shown, one line each, and the dialog's answer is returned.
  return ShowLines(owner, TMessageId::CollocateAssociationNotComputed_0);
}

int32_t NoMatchListAction(platform::TForm *owner) {
  // The id's row gives only text 0 and the help topic; the dialog itself is InformationMessage's.
  // The same applies to the next five functions.
  return ShowAsInformation(owner, TMessageId::NoMatchListAction_0);
}

int32_t NoLemmaList(platform::TForm *owner) {
  return ShowAsInformation(owner, TMessageId::NoLemmaList_0);
}

int32_t NoMatchList(platform::TForm *owner) {
  return ShowAsInformation(owner, TMessageId::NoMatchList_0);
}

int32_t NoMatchTemplate(platform::TForm *owner) {
  return ShowAsInformation(owner, TMessageId::NoMatchTemplate_0);
}

int32_t NoStopList(platform::TForm *owner) {
  return ShowAsInformation(owner, TMessageId::NoStopList_0);
}

int32_t NotImplemented(platform::TForm *owner) {
  return ShowAsInformation(owner, TMessageId::NotImplemented_0);
}

int32_t UnderMaintenance(platform::TForm *owner, const std::u16string &detail) {
  const auto &row = Row(TMessageId::UnderMaintenance_1);
  // Text 0 is filled with the detail. The row's help topic is passed to InformationMessage.
  return InformationMessage(owner, FormatMessageText(MessagePiece(row, 0), {detail}),
                            row.help_topic);
}

int32_t FailedToFindX(platform::TForm *owner, const std::u16string &name, int32_t help_topic) {
  const auto &row = Row(TMessageId::FailedToFindX_2);
  // The caller's help topic replaces the row's. The default button is dereferenced, so this row
  // must have one.
  return FormCentredMessageDlg(
      owner, Global_TimedOut, FormatMessageText(MessagePiece(row, 0), {name}), row.type,
      row.buttons, help_topic, Global_HelpProc, *row.default_button, 0, false);
}

bool AreYouSureYouWantTo(platform::TForm *owner, const std::u16string &action, int32_t help_topic) {
  const auto &row = Row(TMessageId::AreYouSureYouWantTo_2);
  // True only on mrYes. A timed-out dialog does not count here, unlike in DoYouWantToSave.
  return FormCentredMessageDlg(
             owner, Global_TimedOut, FormatMessageText(MessagePiece(row, 0), {action}), row.type,
             row.buttons, help_topic, Global_HelpProc, *row.default_button, 0, false) == mrYes;
}

bool OmitUntaggedWordsQ(platform::TForm *owner) {
  const auto &row = Row(TMessageId::OmitUntaggedWordsQ_0);
  // This row's text 0 becomes the action filled into AreYouSureYouWantTo's row, and this row's
  // help topic is passed along. The buttons are those of that other row.
  return AreYouSureYouWantTo(owner, MessagePiece(row, 0), row.help_topic);
}

bool CreateFolderYesNo(platform::TForm *owner, const std::u16string &folder) {
  const auto &row = Row(TMessageId::CreateFolderYesNo_1);
  // The folder is placed between texts 0 and 1, unformatted.
  return ShowMessageRow(owner, row, MessagePiece(row, 0) + folder + MessagePiece(row, 1)) == mrYes;
}

bool OKtoDeleteDir(platform::TForm *owner, const std::u16string &folder) {
  // The folder with this row's text 0 appended becomes the name in OKtoDelete's message. The
  // result is true only on mrOk.
  return OKtoDelete(owner, folder + MessagePiece(Row(TMessageId::OKtoDeleteDir_1), 0));
}

bool CantSortOnContextWord(platform::TForm *owner) {
  // The result is inverted: true for every answer except mrOk.
  return ShowLines(owner, TMessageId::CantSortOnContextWord_0) != mrOk;
}

bool CantPlayMedia(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row(TMessageId::CantPlayMedia_1);
  // Also inverted: the file name goes under text 0, and the result is true unless the answer is
  // mrOk.
  return ShowMessageRow(owner, row, Lines({MessagePiece(row, 0), file_name})) != mrOk;
}

int32_t ClearLogFile(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row(TMessageId::ClearLogFile_1);
  // The file name and text 1 are joined on the second line with no space between them.
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0), file_name + MessagePiece(row, 1)}));
}

int32_t JoinClusters(platform::TForm *owner) {
  return ShowInnerFilled(owner, TMessageId::JoinClusters_0);
}

int32_t FailedToFind(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row(TMessageId::FailedToFind_1);
  return ShowMessageRow(owner, row,
                        file_name.empty() ? MessagePiece(row, 0)
                                          : FormatMessageText(MessagePiece(row, 1), {file_name}));
}

int32_t FailedToFindIni(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row(TMessageId::FailedToFindIni_1);
  return ShowMessageRow(owner, row,
                        FormatMessageText(MessagePiece(row, 0),
                                          {FormatMessageText(MessagePiece(row, 1), {file_name})}));
}

void NoSightlineClustersOfSize(platform::TForm *owner, int32_t highest, int32_t smallest,
                               int32_t largest, int32_t minimum) {
  const auto &row = Row(TMessageId::NoSightlineClustersOfSize_4);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0),
                                          {int64_t{smallest}, int64_t{largest}, int64_t{minimum}}),
                        FormatMessageText(MessagePiece(row, 1), {int64_t{highest}})}));
}

void NoClustersOfSizeIn(platform::TForm *owner, int32_t highest, int32_t minimum,
                        const TWordClusterSettingsRec &settings, const std::u16string &name) {
  const auto &row = Row(TMessageId::NoClustersOfSizeIn_4);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(
                            MessagePiece(row, 0),
                            {int64_t{settings.cluster_size_min}, int64_t{settings.cluster_size_max},
                             int64_t{minimum}, double{settings.max_working_percent}, name}),
                        FormatMessageText(MessagePiece(row, 1), {int64_t{highest}})}));
}

void FailedToInstall(platform::TForm *owner, int32_t code, bool place_found) {
  const auto &row = Row(TMessageId::FailedToInstall_2);
  ShowMessageRow(owner, row,
                 FormatMessageText(MessagePiece(row, 0),
                                   {int64_t{code}, MessagePiece(row, place_found ? 1 : 2)}));
}

bool CantCommunicateWith(platform::TForm *owner, tool_type tool) {
  const auto &row = Row(TMessageId::CantCommunicateWith_1);
  // The tool's name is appended straight after text 0, with no separator.
  ShowMessageRow(owner, row, MessagePiece(row, 0) + Tool_Name(tool));
  return true;
}

bool WrongToolForFile(platform::TForm *owner, const std::u16string &file_name, tool_type tool) {
  const auto &row = Row(TMessageId::WrongToolForFile_2);
  // Three lines: the file name, text 0, then the tool's name.
  ShowMessageRow(owner, row, Lines({file_name, MessagePiece(row, 0), Tool_Name(tool)}));
  return true;
}

int32_t CouldntSaveFileInFolder(platform::TForm *owner, const std::u16string &path) {
  // The folder keeps its trailing slash. For example, "/x/y/f.txt" gives the name "f.txt" and the
  // folder "/x/y/". A path with no '/' gives an empty folder.
  const size_t slash = path.find_last_of(u'/');
  const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  const std::u16string folder = slash == std::u16string::npos ? u"" : path.substr(0, slash + 1);
  return ShowSimple(owner, TMessageId::CouldntSaveFileInFolder_1, {name, folder});
}

int32_t LimitOfKeywordEntriesReached(platform::TForm *owner, int32_t found, int32_t limit) {
  // found is passed as a double and limit as an integer, so the row's text must take them in that
  // order.
  return ShowSimple(owner, TMessageId::LimitOfKeywordEntriesReached_2,
                    {static_cast<double>(found), int64_t{limit}});
}

int32_t NoWordsIn(platform::TForm *owner, const std::u16string &name) {
  const auto &row = Row(TMessageId::NoWordsIn_1);
  return ShowMessageRow(
      owner, row,
      FormatMessageText(MessagePiece(row, 0),
                        {FormatMessageText(MessagePiece(row, 1), {int64_t{0}}), name}));
}

bool NoTextsChosenSoUseThese(platform::TForm *owner, const std::u16string &source, float count) {
  const auto &row = Row(TMessageId::NoTextsChosenSoUseThese_2);
  return ShowMessageRow(
             owner, row,
             Lines({FormatMessageText(MessagePiece(row, 0), {0.0}),
                    FormatMessageText(MessagePiece(row, 1), {double{count}, source})})) == mrYes;
}

bool CopyIniAndOtherFilesToo(platform::TForm *owner, const std::u16string &source,
                             const std::u16string &target) {
  const auto &row = Row(TMessageId::CopyIniAndOtherFilesToo_2);
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0), source, MessagePiece(row, 1) + target,
                               MessagePiece(row, 2)})) == mrYes;
}

bool ConvertMixedFormatsToUNicode(platform::TForm *owner) {
  const auto &row = Row(TMessageId::ConvertMixedFormatsToUNicode_0);
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0),
                               FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2)})})) ==
         mrYes;
}

int32_t ChoosingTextFilesForOK(platform::TForm *owner, tool_type tool, bool &asked) {
  const auto &row = Row(TMessageId::ChoosingTextFilesForOK_2);
  const int32_t result = ShowMessageRow(
      owner, row,
      Lines({MessagePiece(row, 0), FormatMessageText(MessagePiece(row, 1), {Tool_Name(tool)})}));
  // asked is set only after the dialog returns; a dialog that throws leaves it unchanged.
  asked = true;
  return result;
}

int32_t LimitedRoomOnDProceed(platform::TForm *owner, int64_t megabytes_free,
                              const std::u16string &drive) {
  // The megabytes are passed as an int64_t without being narrowed.
  return ShowSimple(owner, TMessageId::LimitedRoomOnDProceed_2, {megabytes_free, drive});
}

int32_t DoYouWantToOpenBatchFileToMergeLists(platform::TForm *owner) {
  const auto &row = Row(TMessageId::DoYouWantToOpenBatchFileToMergeLists_0);
  // The two texts are concatenated with no line break between them, the same as in the next
  // function.
  return ShowMessageRow(owner, row, MessagePiece(row, 0) + MessagePiece(row, 1));
}

int32_t DoYouWantToOpenBatchFileToSeeIndividualLists(platform::TForm *owner) {
  const auto &row = Row(TMessageId::DoYouWantToOpenBatchFileToSeeIndividualLists_0);
  return ShowMessageRow(owner, row, MessagePiece(row, 0) + MessagePiece(row, 1));
}

int32_t ReduceDataOK(platform::TForm *owner, float now, float after) {
  const auto &row = Row(TMessageId::ReduceDataOK_2);
  return ShowMessageRow(
      owner, row,
      Lines({FormatMessageText(MessagePiece(row, 0), {double{now}, double{after}}),
             MessagePiece(row, 1)}));
}

int32_t RefCorpusAndKWMismatch(platform::TForm *owner, const std::u16string &name, float found,
                               float all) {
  // The name fills the first argument and the two counts, as doubles, follow it.
  return ShowSimple(owner, TMessageId::RefCorpusAndKWMismatch_3,
                    {name, double{found}, double{all}});
}

int32_t ChangeTagOpenMarks(platform::TForm *owner, const std::u16string &name) {
  const auto &row = Row(TMessageId::ChangeTagOpenMarks_1);
  return ShowMessageRow(
      owner, row, Lines({FormatMessageText(MessagePiece(row, 0), {name}), MessagePiece(row, 1)}));
}

int32_t FNameChooseNewOrBatch(platform::TForm *owner, const std::u16string &folder) {
  const auto &row = Row(TMessageId::FNameChooseNewOrBatch_1);
  return ShowMessageRow(
      owner, row,
      Lines({MessagePiece(row, 0), folder, MessagePiece(row, 1), MessagePiece(row, 2)}));
}

int32_t OKtoOverwriteWithBackupQ(platform::TForm *owner, const std::u16string &file_name,
                                 int32_t number) {
  const auto &row = Row(TMessageId::OKtoOverwriteWithBackupQ_2);
  return ShowMessageRow(owner, row,
                        MessagePiece(row, 0) + platform::Utf8ToUtf16(std::to_string(number)) +
                            MessagePiece(row, 1) +
                            FormatMessageText(MessagePiece(row, 2), {file_name}));
}

int32_t StartNewToolInstance(platform::TForm *owner) {
  const auto &row = Row(TMessageId::StartNewToolInstance_0);
  // The name comes from the global current_tool_var, not from a parameter.
  return ShowMessageRow(owner, row,
                        MessagePiece(row, 0) + Tool_Name(current_tool_var) + MessagePiece(row, 1));
}

int32_t SourceIndexDifferentFromMutualIndex(platform::TForm *owner, const std::u16string &source,
                                            const std::u16string &default_index) {
  const auto &row = Row(TMessageId::SourceIndexDifferentFromMutualIndex_2);
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0) + source + MessagePiece(row, 1),
                               MessagePiece(row, 2) + default_index + MessagePiece(row, 3),
                               MessagePiece(row, 4), source, MessagePiece(row, 5)}));
}

namespace {

// A self-closing note: waits up to `busy_wait` seconds while another note is up, then shows the
// row's dialog with its caption, a timeout and the don't-show box.
int32_t ShowNote(platform::TForm *owner, TMessageId id, const std::u16string &message,
                 int32_t timeout_seconds, int32_t busy_wait) {
  const auto &row = Row(id);
  // With no wait, the dialog is shown at once, and the busy flag is neither checked nor set.
  if (busy_wait <= 0) return ShowMessageRow(owner, row, message, timeout_seconds, true);
  WaitedFor(Global_ErrorMessageBusy, busy_wait);
  // The guard is made after the wait, so the flag is held for the dialog's duration only.
  BusyFlagGuard busy;
  return ShowMessageRow(owner, row, message, timeout_seconds, true);
}

// The row's texts with the second one between double quotes: the clipboard notes.
std::u16string WithQuotedMiddle(TMessageId id) {
  const auto &row = Row(id);
  // Only text 1 is put in quotes; texts 0 and 2 surround it as they stand.
  return MessagePiece(row, 0) + Quoted(MessagePiece(row, 1)) + MessagePiece(row, 2);
}

}  // namespace

void DataPartlyObscured(platform::TForm *owner) {
  const auto &row = Row(TMessageId::DataPartlyObscured_0);
  // The timeout is 10 seconds, and the function waits up to 10 seconds for another busy dialog.
  // Text 1 is filled with text 2.
  ShowNote(owner, TMessageId::DataPartlyObscured_0,
           MessagePiece(row, 0) + FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2)}),
           10, 10);
}

void ClipboardHasPictureAndText(platform::TForm *owner) {
  // These clipboard notes use the same 10-second timeout and 10-second busy wait.
  ShowNote(owner, TMessageId::ClipboardHasPictureAndText_0,
           WithQuotedMiddle(TMessageId::ClipboardHasPictureAndText_0), 10, 10);
}

void ClipboardHasPicture(platform::TForm *owner) {
  ShowNote(owner, TMessageId::ClipboardHasPicture_0,
           WithQuotedMiddle(TMessageId::ClipboardHasPicture_0), 10, 10);
}

void ClipboardHasText(platform::TForm *owner) {
  // This note is text 0 alone. Nothing is quoted or filled in.
  ShowNote(owner, TMessageId::ClipboardHasText_0,
           MessagePiece(Row(TMessageId::ClipboardHasText_0), 0), 10, 10);
}

int32_t XLSXReadNotImplemented(platform::TForm *owner) {
  // This is the only ShowNote caller in the file that returns the dialog result.
  return ShowNote(owner, TMessageId::XLSXReadNotImplemented_0,
                  MessagePiece(Row(TMessageId::XLSXReadNotImplemented_0), 0), 10, 10);
}

bool UseLayoutToMoveAnyColumns(platform::TForm *owner) {
  const auto &row = Row(TMessageId::UseLayoutToMoveAnyColumns_0);
  // The busy wait is 0, so this note is shown at once and does not touch the busy flag.
  ShowNote(owner, TMessageId::UseLayoutToMoveAnyColumns_0,
           FormatMessageText(MessagePiece(row, 0), {MessagePiece(row, 1), MessagePiece(row, 2)}),
           10, 0);
  return true;
}
