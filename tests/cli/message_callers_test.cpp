/*
 * Checks that the command-line callers of the dialog messages match the message functions. There
 * is one caller per catalogue row, keyed by name and argument count. A caller fed text arguments
 * must show exactly the messages the function shows when called with typed values. Shown runs a
 * call with a scripted presenter swapped in and returns what it recorded, so both routes are
 * compared as plain strings. kDirectCalls pairs each function with the texts for the same values
 * and must reach every caller. The other tests pin the usage text, the errors for arguments that
 * do not fit, and how enumeration values are named.
 */
#include "cli/message_callers.h"

#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "runtime1/definitions/my_types_tools.h"
#include "runtime2/messages/Corvane_error_dlgs_1.h"

namespace qv7 {
namespace {

// One bit per list type, set for each given type. Types({lt_word_list, lt_concordance_list}) is
// what the text "word_list,concordance_list" should parse to.
std::bitset<kListTypeCount> Types(std::initializer_list<list_type> types) {
  std::bitset<kListTypeCount> set;
  for (list_type type : types) set.set(type);
  return set;
}

// The values the text "2,5,1.5" should parse to, in the order SMALLEST,LARGEST,PERCENT that the
// usage error names.
TWordClusterSettingsRec Clusters(int32_t smallest, int32_t largest, float percent) {
  TWordClusterSettingsRec settings;
  settings.cluster_size_min = smallest;
  settings.cluster_size_max = largest;
  settings.max_working_percent = percent;
  return settings;
}

// The messages `show` shows while it runs, every dialog answered OK at once.
std::vector<std::u16string> Shown(const std::function<void(platform::TForm *)> &show) {
  // The presenter stands in for real dialogs: it answers from its answers list and keeps each
  // message text in shown_messages.
  auto presenter = std::make_shared<TScriptedPresenter>();
  // Four OK answers, one for each dialog a single call may open, up to four.
  for (int i = 0; i < 4; ++i) presenter->answers.push_back({TMsgDlgBtn::mbOK});
  // SetDialogPresenter hands back the presenter it replaces; it is put back below, so later code
  // shows through it again.
  const auto previous = SetDialogPresenter(presenter);
  platform::TForm form("owner");
  // Both routes of a comparison get an owner of the same name and bounds, so anything read from
  // the owner cannot make them differ.
  form.bounds = {0, 0, 1024, 768};
  show(&form);
  SetDialogPresenter(previous);
  // The result is a vector, so two calls compare equal only if they show the same texts in the
  // same order.
  return presenter->shown_messages;
}

// One row of kDirectCalls: the message name, the command-line texts, and a call that passes the
// same values with their real types.
struct DirectCall {
  std::string name;
  // The texts exactly as they would come from the command line, one per argument; the list is
  // empty for a message without arguments.
  std::vector<std::string> arguments;
  std::function<void(platform::TForm *)> call;
};

// Each message function called directly, and the command-line texts that should give the same
// arguments. Values differ by position, so that arguments read in the wrong order or as the
// wrong kind change the message.
// clang-format off
const DirectCall kDirectCalls[] = {
    {"N_DuplicatesFound", {"1234.5"}, [](platform::TForm *o) { N_DuplicatesFound(o, 1234.5f); }},
    {"NFilesPresentOnDisk", {"1234.5", "2.25"}, [](platform::TForm *o) { NFilesPresentOnDisk(o, 1234.5f, 2.25f); }},
    {"FileHasHolesSoSkipIt", {"alpha", "11", "gamma"}, [](platform::TForm *o) { FileHasHolesSoSkipIt(o, u"alpha", 11, u"gamma"); }},
    {"DoYouWantToSave", {"alpha", "word_list,concordance_list"}, [](platform::TForm *o) { DoYouWantToSave(o, u"alpha", Types({lt_word_list, lt_concordance_list})); }},
    {"OKToHighlightCollocateInConcordance", {"alpha", "beta", "gamma"}, [](platform::TForm *o) { bool flag = false; OKToHighlightCollocateInConcordance(o, u"alpha", u"beta", u"gamma", flag); }},
    {"SourceTextFileNotFound", {}, [](platform::TForm *o) { SourceTextFileNotFound(o); }},
    {"NoPreferredLanguageButSetTo", {"alpha"}, [](platform::TForm *o) { NoPreferredLanguageButSetTo(o, u"alpha"); }},
    {"NoFontsAvailableForLanguage", {"alpha"}, [](platform::TForm *o) { NoFontsAvailableForLanguage(o, u"alpha"); }},
    {"WordlistTXTFilenameNeeded", {}, [](platform::TForm *o) { WordlistTXTFilenameNeeded(o); }},
    {"OutputFilenameNeeded", {}, [](platform::TForm *o) { OutputFilenameNeeded(o); }},
    {"ResultsAddedToNotes", {"alpha"}, [](platform::TForm *o) { ResultsAddedToNotes(o, u"alpha"); }},
    {"ResultsAreInTab", {"alpha"}, [](platform::TForm *o) { ResultsAreInTab(o, u"alpha"); }},
    {"SuggestYouUpdateYourVersion", {"7"}, [](platform::TForm *o) { SuggestYouUpdateYourVersion(o, 7); }},
    {"CantCompareWithSameFile", {}, [](platform::TForm *o) { CantCompareWithSameFile(o); }},
    {"ConvertedTextsSavedWithConvertedExt", {"alpha"}, [](platform::TForm *o) { ConvertedTextsSavedWithConvertedExt(o, u"alpha"); }},
    {"TextHasCharactersNeedingDifferentFont", {"alpha", "beta"}, [](platform::TForm *o) { TextHasCharactersNeedingDifferentFont(o, u"alpha", u"beta"); }},
    {"CantMergeWithSameFile", {}, [](platform::TForm *o) { CantMergeWithSameFile(o); }},
    {"ProvideAFilenameOrCancel", {}, [](platform::TForm *o) { ProvideAFilenameOrCancel(o); }},
    {"NoFilesSelected", {}, [](platform::TForm *o) { NoFilesSelected(o); }},
    {"NoColumnSelected", {}, [](platform::TForm *o) { NoColumnSelected(o); }},
    {"NoMutualInfoData", {"7", "2.25", "gamma"}, [](platform::TForm *o) { NoMutualInfoData(o, 7, 2.25f, u"gamma"); }},
    {"IndexFilenameNeeded", {}, [](platform::TForm *o) { IndexFilenameNeeded(o); }},
    {"FailedToCreateFileOrFolder", {"alpha"}, [](platform::TForm *o) { FailedToCreateFileOrFolder(o, u"alpha"); }},
    {"FailedToPrepareTextConversion", {}, [](platform::TForm *o) { FailedToPrepareTextConversion(o); }},
    {"NoReferenceCorpus", {}, [](platform::TForm *o) { NoReferenceCorpus(o); }},
    {"NoProblem", {}, [](platform::TForm *o) { NoProblem(o); }},
    {"CantFindAnyOfTheFiles", {}, [](platform::TForm *o) { CantFindAnyOfTheFiles(o); }},
    {"NModificationsMade", {"1234.5"}, [](platform::TForm *o) { NModificationsMade(o, 1234.5f); }},
    {"InvalidWordAndFrequency", {"alpha", "11"}, [](platform::TForm *o) { InvalidWordAndFrequency(o, u"alpha", 11); }},
    {"InvalidNumber", {"alpha"}, [](platform::TForm *o) { InvalidNumber(o, u"alpha"); }},
    {"UndefinedTimeLineBasis", {}, [](platform::TForm *o) { UndefinedTimeLineBasis(o); }},
    {"UnMatchedBracketInX", {"alpha"}, [](platform::TForm *o) { UnMatchedBracketInX(o, u"alpha"); }},
    {"StoppedWhenProcessingX", {"alpha"}, [](platform::TForm *o) { StoppedWhenProcessingX(o, u"alpha"); }},
    {"FailedToRead", {"alpha"}, [](platform::TForm *o) { FailedToRead(o, u"alpha"); }},
    {"FailedToRename", {"alpha", "beta"}, [](platform::TForm *o) { FailedToRename(o, u"alpha", u"beta"); }},
    {"AskInstallerToSetUserReadWriteFolder", {"alpha"}, [](platform::TForm *o) { AskInstallerToSetUserReadWriteFolder(o, u"alpha"); }},
    {"TextFileStatisticsNeededForX", {"alpha"}, [](platform::TForm *o) { TextFileStatisticsNeededForX(o, u"alpha"); }},
    {"FirstChooseTexts", {}, [](platform::TForm *o) { FirstChooseTexts(o); }},
    {"FolderIsReadOnly", {"alpha"}, [](platform::TForm *o) { FolderIsReadOnly(o, u"alpha"); }},
    {"LimitOfKeywordLinksReached", {"7"}, [](platform::TForm *o) { LimitOfKeywordLinksReached(o, 7); }},
    {"FileIsEmpty", {"alpha"}, [](platform::TForm *o) { FileIsEmpty(o, u"alpha"); }},
    {"MenuShortcutAlreadyInUse", {"alpha", "beta", "gamma"}, [](platform::TForm *o) { MenuShortcutAlreadyInUse(o, u"alpha", u"beta", u"gamma"); }},
    {"NoPrinterInstalled", {}, [](platform::TForm *o) { NoPrinterInstalled(o); }},
    {"LimitOfConcordanceEntriesReached", {"7"}, [](platform::TForm *o) { LimitOfConcordanceEntriesReached(o, 7); }},
    {"NoConcordanceEntriesFound", {}, [](platform::TForm *o) { NoConcordanceEntriesFound(o); }},
    {"NoCorruptFilesFound", {}, [](platform::TForm *o) { NoCorruptFilesFound(o); }},
    {"FileIsOpenPleaseCloseIt", {"alpha"}, [](platform::TForm *o) { FileIsOpenPleaseCloseIt(o, u"alpha"); }},
    {"UseCustomSortForLanguage", {"alpha"}, [](platform::TForm *o) { UseCustomSortForLanguage(o, u"alpha"); }},
    {"ModifySourceTextsForSet", {}, [](platform::TForm *o) { ModifySourceTextsForSet(o); }},
    {"ModifySourceTextsForSearchWord", {}, [](platform::TForm *o) { ModifySourceTextsForSearchWord(o); }},
    {"OKtoSaveAgainAs", {"alpha"}, [](platform::TForm *o) { OKtoSaveAgainAs(o, u"alpha"); }},
    {"OKtoOverwriteWithBackupQ", {"alpha"}, [](platform::TForm *o) { OKtoOverwriteWithBackupQ(o, u"alpha"); }},
    {"IncludeZipsToo", {}, [](platform::TForm *o) { IncludeZipsToo(o); }},
    {"ChangeFontsColoursEtc", {}, [](platform::TForm *o) { ChangeFontsColoursEtc(o); }},
    {"InsertBrackets", {"alpha"}, [](platform::TForm *o) { InsertBrackets(o, u"alpha"); }},
    {"OKtoMoveFilesToSubFolders", {"alpha", "beta"}, [](platform::TForm *o) { OKtoMoveFilesToSubFolders(o, u"alpha", u"beta"); }},
    {"ModifySourceTexts", {}, [](platform::TForm *o) { ModifySourceTexts(o); }},
    {"ClosingAndRestarting", {}, [](platform::TForm *o) { ClosingAndRestarting(o); }},
    {"OKToCloseNowForDownloadCheck", {}, [](platform::TForm *o) { OKToCloseNowForDownloadCheck(o); }},
    {"MediaLookupTableNotFound", {}, [](platform::TForm *o) { MediaLookupTableNotFound(o); }},
    {"MediaStartOfFilenameUndefined", {}, [](platform::TForm *o) { MediaStartOfFilenameUndefined(o); }},
    {"TwoNumbersAndComma", {"alpha", "beta"}, [](platform::TForm *o) { TwoNumbersAndComma(o, u"alpha", u"beta"); }},
    {"OKtoDelete", {"alpha"}, [](platform::TForm *o) { OKtoDelete(o, u"alpha"); }},
    {"OKtoCreateDir", {"alpha"}, [](platform::TForm *o) { OKtoCreateDir(o, u"alpha"); }},
    {"ChooseLanguage", {}, [](platform::TForm *o) { ChooseLanguage(o); }},
    {"NFilesLoaded", {"1234.5"}, [](platform::TForm *o) { NFilesLoaded(o, 1234.5f); }},
    {"NFilesSaved", {"1234.5"}, [](platform::TForm *o) { NFilesSaved(o, 1234.5f); }},
    {"OpenFileInBrowserOrNotepad", {"alpha"}, [](platform::TForm *o) { OpenFileInBrowserOrNotepad(o, u"alpha"); }},
    {"ChangeLanguageFromXToY", {"alpha", "beta"}, [](platform::TForm *o) { ChangeLanguageFromXToY(o, u"alpha", u"beta"); }},
    {"ChangeLanguageFrom", {"alpha", "beta"}, [](platform::TForm *o) { ChangeLanguageFrom(o, u"alpha", u"beta"); }},
    {"JoinXtoY", {"alpha", "beta"}, [](platform::TForm *o) { JoinXtoY(o, u"alpha", u"beta"); }},
    {"UnJoinAll", {}, [](platform::TForm *o) { UnJoinAll(o); }},
    {"OKtoSaveXInUnicode", {"alpha"}, [](platform::TForm *o) { OKtoSaveXInUnicode(o, u"alpha"); }},
    {"OKtoReplaceWithNewVersion", {"alpha"}, [](platform::TForm *o) { OKtoReplaceWithNewVersion(o, u"alpha"); }},
    {"OKtoReplaceWithNewVersionWithBackup", {"alpha"}, [](platform::TForm *o) { OKtoReplaceWithNewVersionWithBackup(o, u"alpha"); }},
    {"ProblemWithXOrStopPressed", {"alpha"}, [](platform::TForm *o) { ProblemWithXOrStopPressed(o, u"alpha"); }},
    {"FailedToSave", {"alpha"}, [](platform::TForm *o) { FailedToSave(o, u"alpha"); }},
    {"SavedOK", {"alpha"}, [](platform::TForm *o) { SavedOK(o, u"alpha"); }},
    {"CouldntDoDetailedConsistencyOn", {"/x/a.txt", "/y/b.txt"}, [](platform::TForm *o) { CouldntDoDetailedConsistencyOn(o, std::vector<std::u16string>{u"/x/a.txt", u"/y/b.txt"}); }},
    {"CantComputeKWSIfDifferentLanguages", {}, [](platform::TForm *o) { CantComputeKWSIfDifferentLanguages(o); }},
    {"NoChargramsFound", {}, [](platform::TForm *o) { NoChargramsFound(o); }},
    {"NoKeyWordLinksFound", {}, [](platform::TForm *o) { NoKeyWordLinksFound(o); }},
    {"NoSalientFound", {}, [](platform::TForm *o) { NoSalientFound(o); }},
    {"CantFindOneOfTheFiles", {"alpha", "11", "13"}, [](platform::TForm *o) { CantFindOneOfTheFiles(o, u"alpha", 11, 13); }},
    {"CantDeleteThisColumnOfData", {"7", "beta"}, [](platform::TForm *o) { CantDeleteThisColumnOfData(o, 7, u"beta"); }},
    {"CantEditThisColumnOfData", {"7", "beta"}, [](platform::TForm *o) { CantEditThisColumnOfData(o, 7, u"beta"); }},
    {"CantMakeClustersWithoutIndex", {}, [](platform::TForm *o) { CantMakeClustersWithoutIndex(o); }},
    {"CantComputeMIWithoutIndex", {}, [](platform::TForm *o) { CantComputeMIWithoutIndex(o); }},
    {"MustSelectUnjoinEntry", {}, [](platform::TForm *o) { MustSelectUnjoinEntry(o); }},
    {"IsntCorvaneFile", {"alpha"}, [](platform::TForm *o) { IsntCorvaneFile(o, u"alpha"); }},
    {"IsntACurrentCorvaneFile", {"alpha"}, [](platform::TForm *o) { IsntACurrentCorvaneFile(o, u"alpha"); }},
    {"UsingTempFile", {"alpha"}, [](platform::TForm *o) { UsingTempFile(o, u"alpha"); }},
    {"InformationMessage", {"alpha", "11"}, [](platform::TForm *o) { InformationMessage(o, u"alpha", 11); }},
    {"CollocateAssociationNotComputed", {}, [](platform::TForm *o) { CollocateAssociationNotComputed(o); }},
    {"NoMatchListAction", {}, [](platform::TForm *o) { NoMatchListAction(o); }},
    {"NoLemmaList", {}, [](platform::TForm *o) { NoLemmaList(o); }},
    {"NoMatchList", {}, [](platform::TForm *o) { NoMatchList(o); }},
    {"NoMatchTemplate", {}, [](platform::TForm *o) { NoMatchTemplate(o); }},
    {"NoStopList", {}, [](platform::TForm *o) { NoStopList(o); }},
    {"NotImplemented", {}, [](platform::TForm *o) { NotImplemented(o); }},
    {"UnderMaintenance", {"alpha"}, [](platform::TForm *o) { UnderMaintenance(o, u"alpha"); }},
    {"FailedToFindX", {"alpha", "11"}, [](platform::TForm *o) { FailedToFindX(o, u"alpha", 11); }},
    {"AreYouSureYouWantTo", {"alpha", "11"}, [](platform::TForm *o) { AreYouSureYouWantTo(o, u"alpha", 11); }},
    {"OmitUntaggedWordsQ", {}, [](platform::TForm *o) { OmitUntaggedWordsQ(o); }},
    {"CreateFolderYesNo", {"alpha"}, [](platform::TForm *o) { CreateFolderYesNo(o, u"alpha"); }},
    {"OKtoDeleteDir", {"alpha"}, [](platform::TForm *o) { OKtoDeleteDir(o, u"alpha"); }},
    {"CantSortOnContextWord", {}, [](platform::TForm *o) { CantSortOnContextWord(o); }},
    {"CantPlayMedia", {"alpha"}, [](platform::TForm *o) { CantPlayMedia(o, u"alpha"); }},
    {"ClearLogFile", {"alpha"}, [](platform::TForm *o) { ClearLogFile(o, u"alpha"); }},
    {"JoinClusters", {}, [](platform::TForm *o) { JoinClusters(o); }},
    {"FailedToFind", {"alpha"}, [](platform::TForm *o) { FailedToFind(o, u"alpha"); }},
    {"FailedToFindIni", {"alpha"}, [](platform::TForm *o) { FailedToFindIni(o, u"alpha"); }},
    {"NoSightlineClustersOfSize", {"7", "11", "13", "17"}, [](platform::TForm *o) { NoSightlineClustersOfSize(o, 7, 11, 13, 17); }},
    {"NoClustersOfSizeIn", {"7", "11", "2,5,1.5", "delta"}, [](platform::TForm *o) { NoClustersOfSizeIn(o, 7, 11, Clusters(2, 5, 1.5f), u"delta"); }},
    {"FailedToInstall", {"7", "yes"}, [](platform::TForm *o) { FailedToInstall(o, 7, true); }},
    {"CantCommunicateWith", {"sightline"}, [](platform::TForm *o) { CantCommunicateWith(o, tt_sightline); }},
    {"WrongToolForFile", {"alpha", "sightline"}, [](platform::TForm *o) { WrongToolForFile(o, u"alpha", tt_sightline); }},
    {"CouldntSaveFileInFolder", {"alpha"}, [](platform::TForm *o) { CouldntSaveFileInFolder(o, u"alpha"); }},
    {"LimitOfKeywordEntriesReached", {"7", "11"}, [](platform::TForm *o) { LimitOfKeywordEntriesReached(o, 7, 11); }},
    {"NoWordsIn", {"alpha"}, [](platform::TForm *o) { NoWordsIn(o, u"alpha"); }},
    {"NoTextsChosenSoUseThese", {"alpha", "2.25"}, [](platform::TForm *o) { NoTextsChosenSoUseThese(o, u"alpha", 2.25f); }},
    {"CopyIniAndOtherFilesToo", {"alpha", "beta"}, [](platform::TForm *o) { CopyIniAndOtherFilesToo(o, u"alpha", u"beta"); }},
    {"ConvertMixedFormatsToUNicode", {}, [](platform::TForm *o) { ConvertMixedFormatsToUNicode(o); }},
    {"ChoosingTextFilesForOK", {"sightline"}, [](platform::TForm *o) { bool flag = false; ChoosingTextFilesForOK(o, tt_sightline, flag); }},
    {"LimitedRoomOnDProceed", {"2048", "beta"}, [](platform::TForm *o) { LimitedRoomOnDProceed(o, int64_t{2048}, u"beta"); }},
    {"DoYouWantToOpenBatchFileToMergeLists", {}, [](platform::TForm *o) { DoYouWantToOpenBatchFileToMergeLists(o); }},
    {"DoYouWantToOpenBatchFileToSeeIndividualLists", {}, [](platform::TForm *o) { DoYouWantToOpenBatchFileToSeeIndividualLists(o); }},
    {"ReduceDataOK", {"1234.5", "2.25"}, [](platform::TForm *o) { ReduceDataOK(o, 1234.5f, 2.25f); }},
    {"RefCorpusAndKWMismatch", {"alpha", "2.25", "3.75"}, [](platform::TForm *o) { RefCorpusAndKWMismatch(o, u"alpha", 2.25f, 3.75f); }},
    {"ChangeTagOpenMarks", {"alpha"}, [](platform::TForm *o) { ChangeTagOpenMarks(o, u"alpha"); }},
    {"FNameChooseNewOrBatch", {"alpha"}, [](platform::TForm *o) { FNameChooseNewOrBatch(o, u"alpha"); }},
    {"OKtoOverwriteWithBackupQ", {"alpha", "11"}, [](platform::TForm *o) { OKtoOverwriteWithBackupQ(o, u"alpha", 11); }},
    {"StartNewToolInstance", {}, [](platform::TForm *o) { StartNewToolInstance(o); }},
    {"SourceIndexDifferentFromMutualIndex", {"alpha", "beta"}, [](platform::TForm *o) { SourceIndexDifferentFromMutualIndex(o, u"alpha", u"beta"); }},
    {"DataPartlyObscured", {}, [](platform::TForm *o) { DataPartlyObscured(o); }},
    {"ClipboardHasPictureAndText", {}, [](platform::TForm *o) { ClipboardHasPictureAndText(o); }},
    {"ClipboardHasPicture", {}, [](platform::TForm *o) { ClipboardHasPicture(o); }},
    {"ClipboardHasText", {}, [](platform::TForm *o) { ClipboardHasText(o); }},
    {"XLSXReadNotImplemented", {}, [](platform::TForm *o) { XLSXReadNotImplemented(o); }},
    {"UseLayoutToMoveAnyColumns", {}, [](platform::TForm *o) { UseLayoutToMoveAnyColumns(o); }},
};
// clang-format on

TEST(MessageCallers, EveryCatalogueRowHasOneCallerWithItsParameters) {
  // insert's .second is false for a pair already present, so a name and argument count shared by
  // two callers fails with that name.
  std::set<std::pair<std::string, size_t>> callers;
  for (const TMessageCaller &caller : MessageCallers())
    EXPECT_TRUE(callers.insert({caller.name, caller.parameters.size()}).second) << caller.name;
  std::set<std::pair<std::string, size_t>> rows;
  // The two OKtoOverwriteWithBackupQ forms stay apart because the count is part of each pair.
  // Equal sets mean every row has a caller and every caller has a row.
  for (const TMessageCatalogueRow &row : MessageCatalogue())
    rows.insert({row.name, static_cast<size_t>(row.argument_count)});
  EXPECT_EQ(callers, rows);
}

TEST(MessageCallers, ShowComposesWhatTheFunctionComposes) {
  std::set<std::pair<std::string, size_t>> covered;
  for (const DirectCall &direct : kDirectCalls) {
    SCOPED_TRACE(direct.name);
    // The caller is chosen by name and by how many texts are given, so the one- and two-argument
    // OKtoOverwriteWithBackupQ rows reach different callers.
    const TMessageCaller &caller = MessageCallerFor(direct.name, direct.arguments.size());
    covered.insert({caller.name, caller.parameters.size()});
    const auto expected = Shown(direct.call);
    // A call that showed nothing would let the comparison below pass on two empty lists, so an
    // empty result fails first.
    ASSERT_FALSE(expected.empty());
    // The caller gets only the texts. Its messages equal the direct call's only if it reads
    // "1234.5" as 1234.5f, "yes" as true, "sightline" as tt_sightline, "2048" as a 64-bit integer,
    // and so on.
    EXPECT_EQ(Shown([&](platform::TForm *owner) { caller.call(direct.arguments, *owner); }),
              expected);
  }
  // covered holds distinct pairs, so a row listed twice cannot make up for a caller no row
  // reaches.
  EXPECT_EQ(covered.size(), MessageCallers().size()) << "a message without a direct call here";
}

TEST(MessageCallers, ParameterNamesComeFromTheDeclarations) {
  const TMessageCaller &caller = MessageCallerFor("FileHasHolesSoSkipIt", 3);
  // Usage lists each parameter as its declared name with its kind in brackets, joined by commas.
  EXPECT_EQ(caller.Usage(), "file_name (text), percentage (integer), context (text)");
  // The in-out flag is named but not read from the command line.
  const TMessageCaller &asking = MessageCallerFor("ChoosingTextFilesForOK", 1);
  // The flag is still kept among the parameters, as the last one, though Usage leaves it out.
  EXPECT_EQ(asking.parameters.back().name, "asked");
  EXPECT_EQ(asking.Usage(), "tool (tool)");
}

TEST(MessageCallers, ArgumentsThatDoNotFitAreUsageErrorsNamingTheParameters) {
  // wanted_in_message is a fragment that may appear anywhere in the error text.
  struct Case {
    const char *name;
    std::vector<std::string> arguments;
    const char *wanted_in_message;
  };
  // Each case should fail either at lookup or when the call reads the texts, and both steps sit
  // inside the try. "2147483648" is one past the largest 32-bit int, "1e999" overflows a float,
  // and "12,5" uses a comma as the decimal point. Two parts are too few for cluster settings. No
  // arguments fit neither form of OKtoOverwriteWithBackupQ, so the error lists both forms.
  const Case cases[] = {
      {"FileHasHolesSoSkipIt", {"a.txt", "37"}, "takes file_name (text), percentage (integer)"},
      {"FileHasHolesSoSkipIt", {"a.txt", "3x", "c"}, "percentage wants an integer, not '3x'"},
      {"FileHasHolesSoSkipIt", {"a.txt", "2147483648", "c"}, "percentage wants an integer"},
      {"FileHasHolesSoSkipIt", {"a.txt", "", "c"}, "percentage wants an integer, not ''"},
      {"N_DuplicatesFound", {"1e999"}, "count wants a number"},
      {"N_DuplicatesFound", {"nan"}, "count wants a number"},
      {"N_DuplicatesFound", {"12,5"}, "count wants a number"},
      {"FailedToInstall", {"3", "maybe"}, "place_found wants yes or no"},
      {"CantCommunicateWith", {"hammer"}, "tool wants a tool's name or number"},
      {"DoYouWantToSave", {"f", "word_list,nope"}, "list_types wants list types"},
      {"NoClustersOfSizeIn", {"1", "2", "2,5", "n"}, "settings wants SMALLEST,LARGEST,PERCENT"},
      {"SourceTextFileNotFound", {"extra"}, "takes no arguments"},
      {"OKtoOverwriteWithBackupQ", {}, "takes file_name (text); or file_name (text), number"},
      {"NoSuchMessage", {}, "'NoSuchMessage' is not a message"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const TMessageCaller &caller = MessageCallerFor(c.name, c.arguments.size());
      platform::TForm form("owner");
      caller.call(c.arguments, form);
      // Reached only if neither the lookup nor the call threw.
      ADD_FAILURE() << "no usage error";
    } catch (const UsageError &error) {
      // Only a fragment is matched, so the rest of the message's wording may change without
      // breaking the test.
      EXPECT_NE(std::string(error.what()).find(c.wanted_in_message), std::string::npos)
          << error.what();
    }
  }
}

TEST(MessageCallers, EnumerationsAreNamedFullyShortOrByNumber) {
  // The names of tool_type's values, read with the prefix "tt_", which callers may leave off.
  const TEnumNames tools = EnumNames(tool_type{});
  // A value is found by its full name or by the name without the prefix.
  EXPECT_EQ(EnumValueNamed(tools, "tt_", "tt_sightline"), int{tt_sightline});
  EXPECT_EQ(EnumValueNamed(tools, "tt_", "sightline"), int{tt_sightline});
  // A decimal number gives the value with that number, here tt_salient.
  EXPECT_EQ(EnumValueNamed(tools, "tt_", "2"), int{tt_salient});
  // A number no value has, and the empty text, give nothing rather than some default value.
  EXPECT_EQ(EnumValueNamed(tools, "tt_", "22"), std::nullopt);
  EXPECT_EQ(EnumValueNamed(tools, "tt_", ""), std::nullopt);
}

}  // namespace
}  // namespace qv7
