// The catalogue of named messages: for each message function its texts (translatable entries
// of the package's message catalogue), its dialog type, buttons, default button and help
// topic. The texts are registered with the catalogue, so that translations apply to them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/definitions/basic_types.h"
#include "runtime2/messages/dont_remind_me_dlg.h"
#include "runtime2/messages/message_rows.h"

// The texts of the message functions, as X(Identifier, English text): the handle of each is
// qvres::QVMsg_<Identifier>, its catalogue name "_QVMsg_<Identifier>". Identifiers are the
// function's name, the number of the piece, or "Caption". The one overloaded function carries
// its argument count in its identifier.
#define QV_MESSAGE_CATALOGUE_TEXTS(X)                                                              \
  X(SourceTextFileNotFound_1, u"source text not found")                                            \
  X(NoPreferredLanguageButSetTo_1, u"preferred main language being set to %s")                     \
  X(NoFontsAvailableForLanguage_1, u"your system has no fonts for %s")                             \
  X(WordlistTXTFilenameNeeded_1, u"wordlist (.txt) filename needed")                               \
  X(OutputFilenameNeeded_1, u"Output filename needed")                                             \
  X(ProblemWithXOrStopPressed_1, u"problem handling %s")                                           \
  X(ProblemWithXOrStopPressed_2, u"or stop pressed")                                               \
  X(ResultsAddedToNotes_1, u"Results of %s have been added to Notes")                              \
  X(ResultsAreInTab_1, u"Results are in the tab labelled %s")                                      \
  X(SuggestYouUpdateYourVersion_1, u"Your version is %d days old: suggest you run Version Update") \
  X(CantCompareWithSameFile_1, u"Can't compare with the same file")                                \
  X(N_DuplicatesFound_1, u"%.0n duplicates found")                                                 \
  X(ConvertedTextsSavedWithConvertedExt_1,                                                         \
    u"converted texts have the same names plus %s at the end")                                     \
  X(TextHasCharactersNeedingDifferentFont_1,                                                       \
    u"the text has symbols (e.g. %s) which %s cannot show")                                        \
  X(CantMergeWithSameFile_1, u"Can't merge with same file")                                        \
  X(ProvideAFilenameOrCancel_1, u"Provide a filename or Cancel")                                   \
  X(NoFilesSelected_1, u"No files selected")                                                       \
  X(NoColumnSelected_1, u"No column selected")                                                     \
  X(NoSightlineClustersOfSize_1,                                                                   \
    u"Too few clusters of size %d - %d with minimum frequency %d found")                           \
  X(NoSightlineClustersOfSize_2, u"(Highest frequency was %d.)")                                   \
  X(NoClustersOfSizeIn_1,                                                                          \
    u"No clusters at settings %d - %d;  frequency %d using <= %1.3f %% found in %s")               \
  X(NoClustersOfSizeIn_2, u"(Highest frequency was %d.)")                                          \
  X(NoMutualInfoData_1,                                                                            \
    u"Nothing more frequent than %d, less than %1.3f %%, and with relationships as specified "     \
    u"found in %s")                                                                                \
  X(IndexFilenameNeeded_1, u"First I need an index filename")                                      \
  X(FailedToSave_1, u"Failed to save")                                                             \
  X(FailedToInstall_1, u"Failed to install (code=%d; reason: %s)")                                 \
  X(FailedToInstall_2, u"install place OK")                                                        \
  X(FailedToInstall_3, u"install place not OK")                                                    \
  X(SavedOK_1, u"saved OK")                                                                        \
  X(CouldntDoDetailedConsistencyOn_1, u"Couldn't process ")                                        \
  X(CouldntDoDetailedConsistencyOn_2, u". (%s)")                                                   \
  X(CouldntDoDetailedConsistencyOn_3, u"different languages")                                      \
  X(FailedToCreateFileOrFolder_1, u"Failed to create %s (read-only folder, perhaps?)")             \
  X(FailedToPrepareTextConversion_1, u"Failed to prepare text conversion")                         \
  X(CantComputeKWSIfDifferentLanguages_1, u"Can't compute %s if languages differ")                 \
  X(CantComputeKWSIfDifferentLanguages_2, u"key words")                                            \
  X(NoReferenceCorpus_1, u"Choose a reference corpus please")                                      \
  X(NoChargramsFound_1, u"No %s found at current settings")                                        \
  X(NoChargramsFound_2, u"chargrams")                                                              \
  X(NoProblem_1, u"no problem")                                                                    \
  X(NoKeyWordLinksFound_1, u"No %s found at current settings")                                     \
  X(NoKeyWordLinksFound_2, u"key word links")                                                      \
  X(NoSalientFound_1, u"No %s found at current settings")                                          \
  X(NoSalientFound_2, u"key words")                                                                \
  X(CantFindOneOfTheFiles_1, u"Couldn't find one of the text files, %s")                           \
  X(CantFindOneOfTheFiles_2, u"Message %d of a maximum of %d")                                     \
  X(CantDeleteThisColumnOfData_1, u"Can't delete column %d (%s)")                                  \
  X(CantEditThisColumnOfData_1, u"Can't edit column %d")                                           \
  X(CantEditThisColumnOfData_2, u"(only ")                                                         \
  X(CantEditThisColumnOfData_3, u")")                                                              \
  X(CantFindAnyOfTheFiles_1, u"Couldn't find any of the text files.")                              \
  X(CantMakeClustersWithoutIndex_1, u"Clusters can only be computed from an index.")               \
  X(CantMakeClustersWithoutIndex_2, u"Make or open an index first.")                               \
  X(CantComputeMIWithoutIndex_1, u"MI can only be computed from an index.")                        \
  X(CantComputeMIWithoutIndex_2, u"Make or open an index first.")                                  \
  X(MustSelectUnjoinEntry_1, u"You must select one of the words to")                               \
  X(MustSelectUnjoinEntry_2, u"define where the top half ends.")                                   \
  X(NModificationsMade_1, u"%.0n modifications made")                                              \
  X(CantCommunicateWith_1, u"Cannot communicate with ")                                            \
  X(IsntCorvaneFile_1, u"isn't a Corvane Tools file")                                              \
  X(IsntACurrentCorvaneFile_1, u"is a no longer current Corvane file")                             \
  X(WrongToolForFile_1, u"has to be opened with")                                                  \
  X(InvalidWordAndFrequency_1, u"%s has an unacceptable frequency (%d) for this procedure")        \
  X(InvalidNumber_1, u"%s isn't a valid number")                                                   \
  X(UndefinedTimeLineBasis_1, u"time line basis is undefined")                                     \
  X(UnMatchedBracketInX_1, u"unmatched bracket in: %s")                                            \
  X(UsingTempFile_1, u"Temp file created:")                                                        \
  X(StoppedWhenProcessingX_1, u"stopped when trying to process %s")                                \
  X(FailedToRead_1, u"Failed to read %s")                                                          \
  X(FailedToRename_1, u"Failed to rename %s as %s")                                                \
  X(AskInstallerToSetUserReadWriteFolder_1, u"%s not found or its folder must allow writing")      \
  X(TextFileStatisticsNeededForX_1, u"text file statistics needed for %s")                         \
  X(FirstChooseTexts_1, u"For this operation, you first need to choose text files.")               \
  X(CouldntSaveFileInFolder_1, u"couldn't save %s in %s")                                          \
  X(FolderIsReadOnly_1, u"%s is a read-only folder")                                               \
  X(LimitOfKeywordLinksReached_1, u"Salient links reached your pre-set limits (%d)")               \
  X(CollocateAssociationNotComputed_1, u"You haven't yet computed collocate association strength") \
  X(CollocateAssociationNotComputed_2, u"Click help for advice")                                   \
  X(FileIsEmpty_1, u"%s is empty")                                                                 \
  X(MenuShortcutAlreadyInUse_1, u"Menu shortcut (%s) for %s is already taken (by %s)")             \
  X(NoPrinterInstalled_1, u"no printer has been installed")                                        \
  X(LimitOfConcordanceEntriesReached_1,                                                            \
    u"Concordance entries reached your pre-set limits (%d each)")                                  \
  X(LimitOfKeywordEntriesReached_1,                                                                \
    u"%0.n Salient entries found, now reduced to your pre-set limit (%d)")                         \
  X(NoConcordanceEntriesFound_1, u"No concordance entries found")                                  \
  X(NoCorruptFilesFound_1, u"No corrupt files detected")                                           \
  X(NoMatchListAction_1, u"Choose a match list action, please")                                    \
  X(NoLemmaList_1, u"Load a lemma list file first, please")                                        \
  X(NoMatchList_1, u"Load a match list file first, please")                                        \
  X(NoMatchTemplate_1, u"the match template is needed")                                            \
  X(NoStopList_1, u"Load a stop list file first, please")                                          \
  X(NotImplemented_1, u"Sorry, function not implemented yet.")                                     \
  X(UnderMaintenance_1,                                                                            \
    u"This function is under maintenance,\r%s\rWe hope to have improvements in the next "          \
    u"upload.\r(see Updates in the main Controller).")                                             \
  X(NoWordsIn_1, u"%s found in %s")                                                                \
  X(NoWordsIn_2, u"%d valid words")                                                                \
  X(FileIsOpenPleaseCloseIt_1, u"%s is still open; please close it before proceeding.")            \
  X(FailedToFindX_1, u"Couldn't find %s")                                                          \
  X(AreYouSureYouWantTo_1, u"Are you sure you want to %s?")                                        \
  X(NoTextsChosenSoUseThese_1, u"You have %.0n text file(s) chosen")                               \
  X(NoTextsChosenSoUseThese_2, u"so use the %.0n that %s is based on?")                            \
  X(UseCustomSortForLanguage_1, u"use custom sort for %s?")                                        \
  X(ModifySourceTextsForSet_1, u"Modify the source texts to suit your Set choices?")               \
  X(ModifySourceTextsForSearchWord_1, u"Modify the source texts to suit your Search words?")       \
  X(CopyIniAndOtherFilesToo_1, u"Copy settings files from")                                        \
  X(CopyIniAndOtherFilesToo_2, u" to ")                                                            \
  X(CopyIniAndOtherFilesToo_3, u"too?")                                                            \
  X(OKtoSaveAgainAs_1, u"OK to save again as %s?")                                                 \
  X(OKtoOverwriteWithBackupQ_1_1, u"Overwrite %s (with backup)?")                                  \
  X(OmitUntaggedWordsQ_1, u"omit any untagged words")                                              \
  X(ConvertMixedFormatsToUNicode_1, u"varied text formats in the text files")                      \
  X(ConvertMixedFormatsToUNicode_2, u"Do you want to %s?")                                         \
  X(ConvertMixedFormatsToUNicode_3, u"convert into Unicode")                                       \
  X(IncludeZipsToo_1, u"Include zip files?")                                                       \
  X(CreateFolderYesNo_1, u"Create ")                                                               \
  X(CreateFolderYesNo_2, u"?")                                                                     \
  X(ChangeFontsColoursEtc_1, u"Update Fonts, Colours etc. for this screen?")                       \
  X(InsertBrackets_1, u"Insert brackets like this: \r%s")                                          \
  X(DoYouWantToSave_Caption, u"saving")                                                            \
  X(OKtoMoveFilesToSubFolders_1, u"OK to move %s files to sub-folders using %s as a template?")    \
  X(ModifySourceTexts_1, u"Modify the source texts?")                                              \
  X(ClosingAndRestarting_1, u"Closing down and re-starting")                                       \
  X(OKToCloseNowForDownloadCheck_1, u"OK to close now and run the version checker?")               \
  X(MediaLookupTableNotFound_1, u"lookup table not found")                                         \
  X(MediaStartOfFilenameUndefined_1, u"start of media filename undefined")                         \
  X(TwoNumbersAndComma_1, u"%s isn't two valid numbers separated by a %s")                         \
  X(OKtoDelete_1, u"OK to delete %s?")                                                             \
  X(OKtoDeleteDir_1, u" and all sub-folders of it")                                                \
  X(OKtoCreateDir_1, u"OK to create %s?")                                                          \
  X(ChooseLanguage_1, u"Choose the language to use as a basis")                                    \
  X(NFilesLoaded_1, u"%.0n files loaded")                                                          \
  X(NFilesSaved_1, u"%.0n files saved")                                                            \
  X(NFilesPresentOnDisk_1, u"No files present on disk")                                            \
  X(NFilesPresentOnDisk_2, u"Only %.0n files (out of %.0n) present on disk")                       \
  X(NFilesPresentOnDisk_3, u"All %.0n files present on disk")                                      \
  X(CantSortOnContextWord_1, u"Can't sort on context word")                                        \
  X(CantSortOnContextWord_2, u"(no context word specified)")                                       \
  X(CantPlayMedia_1, u"Failed to play")                                                            \
  X(ChoosingTextFilesForOK_1, u"Different texts can be chosen for the various Tools")              \
  X(ChoosingTextFilesForOK_2, u"You're choosing for %s")                                           \
  X(LimitedRoomOnDProceed_1, u"Only %dMb space left on %s -- Proceed?")                            \
  X(DoYouWantToOpenBatchFileToMergeLists_1, u"Open the .zip file ")                                \
  X(DoYouWantToOpenBatchFileToMergeLists_2, u"to merge the individual results in it into one?")    \
  X(DoYouWantToOpenBatchFileToSeeIndividualLists_1, u"Open the .zip file ")                        \
  X(DoYouWantToOpenBatchFileToSeeIndividualLists_2, u"to see the individual results in it?")       \
  X(ReduceDataOK_1, u"This will zap your data down from %.0n to %.0n entries")                     \
  X(ReduceDataOK_2, u"(though it won't delete any saved data on disk)")                            \
  X(RefCorpusAndKWMismatch_1,                                                                      \
    u"Reference Corpus and %s word-lists look incompatible as in it, %.0n words were found out "   \
    u"of %.0n ... Quit?")                                                                          \
  X(ChangeTagOpenMarks_1, u"You have tag-symbols in %s")                                           \
  X(ChangeTagOpenMarks_2, u"Are you concordancing on tags?")                                       \
  X(OpenFileInBrowserOrNotepad_1, u"Open %s with your browser? (If not, we'll use Notepad)")       \
  X(ChangeLanguageFromXToY_1, u"Change Language from %s  to %s?")                                  \
  X(ChangeLanguageFrom_1, u"Change Language away from %s (%s)?")                                   \
  X(ClearLogFile_1, u"Clear")                                                                      \
  X(ClearLogFile_2, u"?")                                                                          \
  X(FileHasHolesSoSkipIt_1, u"has ")                                                               \
  X(FileHasHolesSoSkipIt_2, u"holes")                                                              \
  X(FileHasHolesSoSkipIt_3, u" at about %d %%")                                                    \
  X(FileHasHolesSoSkipIt_4, u"context : ")                                                         \
  X(FileHasHolesSoSkipIt_5, u"...")                                                                \
  X(FileHasHolesSoSkipIt_6, u"Skip it?")                                                           \
  X(FNameChooseNewOrBatch_1, u"Press Yes to save in ")                                             \
  X(FNameChooseNewOrBatch_2, u"or No to choose to save as a new file")                             \
  X(FNameChooseNewOrBatch_3, u"... or Cancel")                                                     \
  X(JoinClusters_1, u"Join %s?")                                                                   \
  X(JoinClusters_2, u"clusters")                                                                   \
  X(JoinXtoY_1, u"Join %s to %s?")                                                                 \
  X(UnJoinAll_1, u"Unjoin all entries?")                                                           \
  X(OKtoSaveXInUnicode_1, u"OK to save %s in Unicode?")                                            \
  X(OKtoOverwriteWithBackupQ_2_1, u"(")                                                            \
  X(OKtoOverwriteWithBackupQ_2_2, u")")                                                            \
  X(OKtoOverwriteWithBackupQ_2_3, u"Overwrite %s (with backup)?")                                  \
  X(OKtoReplaceWithNewVersion_1, u"OK to replace %s with the new version?")                        \
  X(OKtoReplaceWithNewVersionWithBackup_1,                                                         \
    u"OK to replace %s with the new version (keeping a backup)")                                   \
  X(StartNewToolInstance_1, u"Start another ")                                                     \
  X(StartNewToolInstance_2, u" window?")                                                           \
  X(FailedToFind_1, u"No file specified, please choose one")                                       \
  X(FailedToFind_2, u"Couldn't find file called %s")                                               \
  X(FailedToFindIni_1, u"Couldn't find %s")                                                        \
  X(FailedToFindIni_2, u"defaults file %s")                                                        \
  X(SourceIndexDifferentFromMutualIndex_1, u"Source Index file (")                                 \
  X(SourceIndexDifferentFromMutualIndex_2, u")")                                                   \
  X(SourceIndexDifferentFromMutualIndex_3, u"is not the default index file (")                     \
  X(SourceIndexDifferentFromMutualIndex_4, u")")                                                   \
  X(SourceIndexDifferentFromMutualIndex_5, u"Reset default to")                                    \
  X(SourceIndexDifferentFromMutualIndex_6, u"?")                                                   \
  X(OKToHighlightCollocateInConcordance_1, u"Re %s in %s context of %s")                           \
  X(OKToHighlightCollocateInConcordance_2, u"Do you want to %s or %s?")                            \
  X(OKToHighlightCollocateInConcordance_3, u"show in this concordance")                            \
  X(OKToHighlightCollocateInConcordance_4, u"compute a new concordance")                           \
  X(OKToHighlightCollocateInConcordance_Caption, u"collocates")                                    \
  X(DataPartlyObscured_1,                                                                          \
    u"Where columns have purple lines the data is too wide for the column. ")                      \
  X(DataPartlyObscured_2, u"To view it all, pull the header wider, or use %s.")                    \
  X(DataPartlyObscured_3, u"the Layout menu option")                                               \
  X(DataPartlyObscured_Caption, u"Column layout")                                                  \
  X(ClipboardHasPictureAndText_1,                                                                  \
    u"Data copied to the clipboard. It can be pasted as text, or (paste special) as ")             \
  X(ClipboardHasPictureAndText_2, u"Enhanced Metafile")                                            \
  X(ClipboardHasPictureAndText_3, u" which will look like an image.")                              \
  X(ClipboardHasPictureAndText_Caption, u"Clipboard")                                              \
  X(ClipboardHasPicture_1, u"data can now be pasted (paste special) as a picture; choose ")        \
  X(ClipboardHasPicture_2, u"Enhanced Metafile")                                                   \
  X(ClipboardHasPicture_3, u" format")                                                             \
  X(ClipboardHasPicture_Caption, u"Clipboard")                                                     \
  X(ClipboardHasText_1, u"data can now be pasted as text.")                                        \
  X(ClipboardHasText_Caption, u"Clipboard")                                                        \
  X(XLSXReadNotImplemented_1, u"XLSX file reading not implemented yet.")                           \
  X(XLSXReadNotImplemented_Caption, u"Sorry")                                                      \
  X(UseLayoutToMoveAnyColumns_1, u"Use %s to %s")                                                  \
  X(UseLayoutToMoveAnyColumns_2, u"the Layout menu option")                                        \
  X(UseLayoutToMoveAnyColumns_3, u"move columns")                                                  \
  X(DoYouWantToSave_Modified, u"%s (modified)")                                                    \
  X(DoYouWantToSave_Question, u"Save %s?")

namespace qvres {
// Each X(id, text) entry becomes one constant: X(SavedOK_1, u"saved OK") expands to
// qvres::QVMsg_SavedOK_1{"_QVMsg_SavedOK_1", u"saved OK"}. The catalogue name comes from
// stringizing the identifier, and the compiler joins it to the adjacent "_QVMsg_" literal. Because
// the constant is inline, it is one object shared by every translation unit that includes the
// header, so its address is the same everywhere. It also has static storage duration, so the
// caption and piece pointers that rows keep to it stay valid for the whole run. An identifier used
// twice in the list is a redefinition and does not compile, even when both texts are the same.
#define QV_DECLARE_MESSAGE_TEXT(id, text) \
  inline constexpr TQVResourceString QVMsg_##id{"_QVMsg_" #id, text};
// Expands the whole list inside qvres, one constant per entry, in list order. Every entry line
// except the last ends with a backslash, so when appending an entry, add a backslash to the line
// that was last; otherwise the new entry falls outside the macro. A text split over two lines, as
// in NoMutualInfoData_1, is two adjacent u"" literals that the compiler joins into one. The same
// English text may sit under several identifiers (NoChargramsFound_1, NoKeyWordLinksFound_1 and
// NoSalientFound_1 share one pattern). Each is still a separate catalogue entry with its own name,
// so each can be translated on its own. The #undef right after frees the helper name again.
QV_MESSAGE_CATALOGUE_TEXTS(QV_DECLARE_MESSAGE_TEXT)
#undef QV_DECLARE_MESSAGE_TEXT
}  // namespace qvres

// A named empty value for a row's default_button. By ShowMessageRow's contract, a row holding it
// gets OK, Yes or Retry as its default button rather than one chosen by the row. It is constexpr
// and of the field's exact type, so it can be written directly in a row's initialiser.
inline constexpr std::optional<TMsgDlgBtn> kNoDefaultButton = std::nullopt;
// The number of slots in TMessageCatalogueRow::pieces. In the text list the highest piece number
// is _6, used by FileHasHolesSoSkipIt and SourceIndexDifferentFromMutualIndex, so those functions
// need every slot. A function given a seventh numbered text needs this raised: the array has a
// fixed size, and an aggregate initialiser with more elements than the array holds does not
// compile. Texts whose identifier ends in Caption have a field of their own and take no slot.
inline constexpr size_t kMaxMessagePieces = 6;

// One message function: its name and argument count (after the owner form) identify it.
struct TMessageCatalogueRow {
  // The message function's name as written in the function lists below, with no owner form or
  // arguments. OKtoOverwriteWithBackupQ is declared twice, once with file_name alone and once with
  // file_name and number, so its two forms differ only in argument_count. That is why
  // FindMessageRow matches on both fields. Its texts are split the same way: the _1_ identifiers
  // belong to the one-argument form and the _2_ identifiers to the two-argument form.
  const char *name;
  // Counts the parameters after owner, so FileHasHolesSoSkipIt(owner, file_name, percentage,
  // context) gives 3 and SourceTextFileNotFound(owner) gives 0. Together with name it is the key
  // FindMessageRow looks up. A known name with a count it was never declared with therefore finds
  // no row and returns null. It is an int, like the argument_count parameter of FindMessageRow, so
  // no conversion happens when the two are compared.
  int argument_count;
  // The dialog type that ShowMessageRow hands to the dialog, alongside buttons, default button,
  // help topic and caption. It is set per row and cannot be changed per call; a function that
  // needs another type needs another row.
  TMsgDlgType type;
  // The set of buttons the dialog offers. The question functions in the simple list read their
  // answer against it: they return true for Yes or for OK, whichever these buttons suggest.
  // Changing a row from Yes and No to OK and Cancel therefore changes which button a caller's true
  // stands for. The functions in that list returning int32_t pass the dialog's result through
  // unchanged, so their callers compare it with the buttons given here.
  TMsgDlgButtons buttons;
  // The button focused when the dialog opens. kNoDefaultButton lets ShowMessageRow fall back to
  // OK, Yes or Retry. That fallback applies whenever the row names none, so setting a value here
  // is the only way a row's dialog opens on another button, such as No or Cancel.
  std::optional<TMsgDlgBtn> default_button;
  // Points at one of the qvres constants, such as QVMsg_DataPartlyObscured_Caption or
  // QVMsg_DoYouWantToSave_Caption. Those constants are namespace-scope objects, so the pointer
  // never dangles. ShowMessageRow uses it as the dialog's caption when it is set.
  const TQVResourceString *caption;  // none when the dialog keeps the platform's caption
  // ShowMessageRow passes it to the dialog together with Global_HelpProc. Since a row's value is
  // fixed, a function needing a topic chosen at the call takes it as an argument instead.
  // InformationMessage shows its message with the help topic its caller gives, and FailedToFindX
  // and AreYouSureYouWantTo also take a help_topic parameter.
  int32_t help_topic;                // 0 when the dialog has no Help button
  // The row's texts in piece order, each pointing at one qvres constant. A function with three
  // numbered texts, such as FailedToInstall, uses three slots and leaves the other three null.
  // MessagePiece reads one slot by index and returns that text's current translated form, which
  // the message function then fills with arguments through FormatMessageText or joins with other
  // pieces. The pointers refer to the inline constants, so rows and texts need no ownership
  // handling.
  std::array<const TQVResourceString *, kMaxMessagePieces> pieces;  // unused ones are null

  // Tells how many of the pieces slots hold texts. Walk the pieces up to this count, not up to
  // kMaxMessagePieces, because the remaining slots are null pointers and dereferencing one is
  // undefined behaviour. A row for a function with only _1 and _2 texts, such as NoWordsIn, would
  // report 2.
  size_t PieceCount() const;
};

// Every row, in a fixed order. The first call registers the texts with the catalogue.
std::span<const TMessageCatalogueRow> MessageCatalogue();

// The row of that name and argument count; null when there is none.
const TMessageCatalogueRow *FindMessageRow(std::string_view name, int argument_count);
// The row of that identifier (message_rows.h).
const TMessageCatalogueRow &MessageRow(TMessageId id);

// ---- Composing texts -------------------------------------------------------------------------
using TFormatArg = std::variant<std::u16string, int64_t, double>;

// Fills a pattern under UserDefaultFormatSettings: %s a text, %d an integer, %.0n and %0.n a
// number with thousands separators and no decimals, %1.3f a number with three decimals, %% a
// percent sign. Ties round to even. A mark whose argument is missing or of the wrong kind
// stays as it is (so a faulty translation never fails); arguments left over are dropped.
std::u16string FormatMessageText(std::u16string_view pattern, const std::vector<TFormatArg> &args);

// The current (translated) text of piece `index` of a row.
std::u16string MessagePiece(const TMessageCatalogueRow &row, size_t index);

// Shows a row's dialog with a composed message: its type, buttons, default button (OK, Yes or
// Retry when the row names none), help topic and caption, with Global_TimedOut and
// Global_HelpProc.
int32_t ShowMessageRow(platform::TForm *owner, const TMessageCatalogueRow &row,
                       const std::u16string &message, int32_t timeout_seconds = 0,
                       bool with_dont_show = false);

// ---- Message functions -----------------------------------------------------------------------
// Each composes its message from its texts and arguments and shows it; see the catalogue rows.
// They are listed as X(Name, signature): the declarations below and the callers by name
// (qv7 messages show) are built from these lists, so the two cannot drift apart.
struct TWordClusterSettingsRec;

// clang-format off
// Messages composed by rules of their own.
#define QV_MESSAGE_FUNCTIONS_COMPOSED(X)                                                           \
  X(N_DuplicatesFound, void(platform::TForm *owner, float count))                                  \
  X(NFilesPresentOnDisk, bool(platform::TForm *owner, float present, float total))                 \
  X(FileHasHolesSoSkipIt,                                                                          \
    int32_t(platform::TForm *owner, const std::u16string &file_name, int32_t percentage,           \
            const std::u16string &context))                                                        \
  X(DoYouWantToSave,                                                                               \
    bool(platform::TForm *owner, const std::u16string &file_name,                                  \
         const std::bitset<kListTypeCount> &list_types))                                           \
  X(OKToHighlightCollocateInConcordance,                                                           \
    bool(platform::TForm *owner, const std::u16string &text1, const std::u16string &text2,         \
         const std::u16string &text3, bool &timed_out))

// Messages of one text filled with the arguments in order. Notices return nothing, or a fixed
// true (false for StoppedWhenProcessingX, FailedToRead and FailedToRename); questions return
// true for Yes or for OK as their buttons suggest, the others the dialog's result.
#define QV_MESSAGE_FUNCTIONS_SIMPLE(X)                                                             \
  X(SourceTextFileNotFound, void(platform::TForm *owner))                                          \
  X(NoPreferredLanguageButSetTo, void(platform::TForm *owner, const std::u16string &language))     \
  X(NoFontsAvailableForLanguage, void(platform::TForm *owner, const std::u16string &language))     \
  X(WordlistTXTFilenameNeeded, void(platform::TForm *owner))                                       \
  X(OutputFilenameNeeded, void(platform::TForm *owner))                                            \
  X(ResultsAddedToNotes, void(platform::TForm *owner, const std::u16string &name))                 \
  X(ResultsAreInTab, void(platform::TForm *owner, const std::u16string &tab_label))                \
  X(SuggestYouUpdateYourVersion, void(platform::TForm *owner, int32_t age_in_days))                \
  X(CantCompareWithSameFile, void(platform::TForm *owner))                                         \
  X(ConvertedTextsSavedWithConvertedExt,                                                           \
    void(platform::TForm *owner, const std::u16string &extension))                                 \
  X(TextHasCharactersNeedingDifferentFont,                                                         \
    void(platform::TForm *owner, const std::u16string &sample_symbols,                             \
         const std::u16string &font_name))                                                         \
  X(CantMergeWithSameFile, void(platform::TForm *owner))                                           \
  X(ProvideAFilenameOrCancel, void(platform::TForm *owner))                                        \
  X(NoFilesSelected, void(platform::TForm *owner))                                                 \
  X(NoColumnSelected, void(platform::TForm *owner))                                                \
  X(NoMutualInfoData,                                                                              \
    void(platform::TForm *owner, int32_t minimum_frequency, float maximum_percentage,              \
         const std::u16string &name))                                                              \
  X(IndexFilenameNeeded, void(platform::TForm *owner))                                             \
  X(FailedToCreateFileOrFolder, bool(platform::TForm *owner, const std::u16string &path))          \
  X(FailedToPrepareTextConversion, bool(platform::TForm *owner))                                   \
  X(NoReferenceCorpus, bool(platform::TForm *owner))                                               \
  X(NoProblem, bool(platform::TForm *owner))                                                       \
  X(CantFindAnyOfTheFiles, bool(platform::TForm *owner))                                           \
  X(NModificationsMade, bool(platform::TForm *owner, float count))                                 \
  X(InvalidWordAndFrequency,                                                                       \
    bool(platform::TForm *owner, const std::u16string &word, int32_t frequency))                   \
  X(InvalidNumber, bool(platform::TForm *owner, const std::u16string &text))                       \
  X(UndefinedTimeLineBasis, bool(platform::TForm *owner))                                          \
  X(UnMatchedBracketInX, bool(platform::TForm *owner, const std::u16string &text))                 \
  X(StoppedWhenProcessingX, bool(platform::TForm *owner, const std::u16string &item))              \
  X(FailedToRead, bool(platform::TForm *owner, const std::u16string &file_name))                   \
  X(FailedToRename,                                                                                \
    bool(platform::TForm *owner, const std::u16string &old_name, const std::u16string &new_name))  \
  X(AskInstallerToSetUserReadWriteFolder,                                                          \
    int32_t(platform::TForm *owner, const std::u16string &folder))                                 \
  X(TextFileStatisticsNeededForX, int32_t(platform::TForm *owner, const std::u16string &name))     \
  X(FirstChooseTexts, int32_t(platform::TForm *owner))                                             \
  X(FolderIsReadOnly, int32_t(platform::TForm *owner, const std::u16string &folder))               \
  X(LimitOfKeywordLinksReached, int32_t(platform::TForm *owner, int32_t limit))                    \
  X(FileIsEmpty, int32_t(platform::TForm *owner, const std::u16string &file_name))                 \
  X(MenuShortcutAlreadyInUse,                                                                      \
    int32_t(platform::TForm *owner, const std::u16string &shortcut,                                \
            const std::u16string &command, const std::u16string &other_command))                   \
  X(NoPrinterInstalled, int32_t(platform::TForm *owner))                                           \
  X(LimitOfConcordanceEntriesReached, int32_t(platform::TForm *owner, int32_t limit))              \
  X(NoConcordanceEntriesFound, int32_t(platform::TForm *owner))                                    \
  X(NoCorruptFilesFound, int32_t(platform::TForm *owner))                                          \
  X(FileIsOpenPleaseCloseIt, int32_t(platform::TForm *owner, const std::u16string &file_name))     \
  X(UseCustomSortForLanguage, bool(platform::TForm *owner, const std::u16string &language_name))   \
  X(ModifySourceTextsForSet, bool(platform::TForm *owner))                                         \
  X(ModifySourceTextsForSearchWord, bool(platform::TForm *owner))                                  \
  X(OKtoSaveAgainAs, bool(platform::TForm *owner, const std::u16string &file_name))                \
  X(OKtoOverwriteWithBackupQ, bool(platform::TForm *owner, const std::u16string &file_name))       \
  X(IncludeZipsToo, bool(platform::TForm *owner))                                                  \
  X(ChangeFontsColoursEtc, bool(platform::TForm *owner))                                           \
  X(InsertBrackets, bool(platform::TForm *owner, const std::u16string &example))                   \
  X(OKtoMoveFilesToSubFolders,                                                                     \
    bool(platform::TForm *owner, const std::u16string &files_description,                          \
         const std::u16string &template_name))                                                     \
  X(ModifySourceTexts, bool(platform::TForm *owner))                                               \
  X(ClosingAndRestarting, bool(platform::TForm *owner))                                            \
  X(OKToCloseNowForDownloadCheck, bool(platform::TForm *owner))                                    \
  X(MediaLookupTableNotFound, bool(platform::TForm *owner))                                        \
  X(MediaStartOfFilenameUndefined, bool(platform::TForm *owner))                                   \
  X(TwoNumbersAndComma,                                                                            \
    bool(platform::TForm *owner, const std::u16string &text, const std::u16string &separator))     \
  X(OKtoDelete, bool(platform::TForm *owner, const std::u16string &name))                          \
  X(OKtoCreateDir, bool(platform::TForm *owner, const std::u16string &folder))                     \
  X(ChooseLanguage, bool(platform::TForm *owner))                                                  \
  X(NFilesLoaded, bool(platform::TForm *owner, float count))                                       \
  X(NFilesSaved, bool(platform::TForm *owner, float count))                                        \
  X(OpenFileInBrowserOrNotepad, int32_t(platform::TForm *owner, const std::u16string &file_name))  \
  X(ChangeLanguageFromXToY,                                                                        \
    int32_t(platform::TForm *owner, const std::u16string &old_language,                            \
            const std::u16string &new_language))                                                   \
  X(ChangeLanguageFrom,                                                                            \
    int32_t(platform::TForm *owner, const std::u16string &language,                                \
            const std::u16string &detail))                                                         \
  X(JoinXtoY,                                                                                      \
    int32_t(platform::TForm *owner, const std::u16string &entry1, const std::u16string &entry2))   \
  X(UnJoinAll, int32_t(platform::TForm *owner))                                                    \
  X(OKtoSaveXInUnicode, int32_t(platform::TForm *owner, const std::u16string &name))               \
  X(OKtoReplaceWithNewVersion, int32_t(platform::TForm *owner, const std::u16string &file_name))   \
  X(OKtoReplaceWithNewVersionWithBackup,                                                           \
    int32_t(platform::TForm *owner, const std::u16string &file_name))

// Messages of several texts, joined by carriage returns or filled into one another.
#define QV_MESSAGE_FUNCTIONS_JOINED(X)                                                             \
  X(ProblemWithXOrStopPressed, void(platform::TForm *owner, const std::u16string &item))           \
  X(FailedToSave, void(platform::TForm *owner, const std::u16string &file_name))                   \
  /* Closes itself after 8 seconds. */                                                             \
  X(SavedOK, void(platform::TForm *owner, const std::u16string &file_name))                        \
  X(CouldntDoDetailedConsistencyOn,                                                                \
    bool(platform::TForm *owner, const std::vector<std::u16string> &paths))                        \
  X(CantComputeKWSIfDifferentLanguages, bool(platform::TForm *owner))                              \
  X(NoChargramsFound, bool(platform::TForm *owner))                                                \
  X(NoKeyWordLinksFound, bool(platform::TForm *owner))                                             \
  X(NoSalientFound, bool(platform::TForm *owner))                                                  \
  X(CantFindOneOfTheFiles,                                                                         \
    bool(platform::TForm *owner, const std::u16string &file_name, int32_t message_number,          \
         int32_t maximum))                                                                         \
  X(CantDeleteThisColumnOfData,                                                                    \
    bool(platform::TForm *owner, int32_t column, const std::u16string &heading))                   \
  X(CantEditThisColumnOfData,                                                                      \
    bool(platform::TForm *owner, int32_t column, const std::u16string &part))                      \
  X(CantMakeClustersWithoutIndex, bool(platform::TForm *owner))                                    \
  X(CantComputeMIWithoutIndex, bool(platform::TForm *owner))                                       \
  X(MustSelectUnjoinEntry, bool(platform::TForm *owner))                                           \
  X(IsntCorvaneFile, bool(platform::TForm *owner, const std::u16string &file_name))                \
  X(IsntACurrentCorvaneFile, bool(platform::TForm *owner, const std::u16string &file_name))        \
  X(UsingTempFile, bool(platform::TForm *owner, const std::u16string &file_name))                  \
  /* The message as given, with the given help topic. */                                           \
  X(InformationMessage,                                                                            \
    int32_t(platform::TForm *owner, const std::u16string &message, int32_t help_topic))            \
  X(CollocateAssociationNotComputed, int32_t(platform::TForm *owner))                              \
  X(NoMatchListAction, int32_t(platform::TForm *owner))                                            \
  X(NoLemmaList, int32_t(platform::TForm *owner))                                                  \
  X(NoMatchList, int32_t(platform::TForm *owner))                                                  \
  X(NoMatchTemplate, int32_t(platform::TForm *owner))                                              \
  X(NoStopList, int32_t(platform::TForm *owner))                                                   \
  X(NotImplemented, int32_t(platform::TForm *owner))                                               \
  X(UnderMaintenance, int32_t(platform::TForm *owner, const std::u16string &detail))               \
  X(FailedToFindX,                                                                                 \
    int32_t(platform::TForm *owner, const std::u16string &name, int32_t help_topic))               \
  X(AreYouSureYouWantTo,                                                                           \
    bool(platform::TForm *owner, const std::u16string &action, int32_t help_topic))                \
  X(OmitUntaggedWordsQ, bool(platform::TForm *owner))                                              \
  X(CreateFolderYesNo, bool(platform::TForm *owner, const std::u16string &folder))                 \
  X(OKtoDeleteDir, bool(platform::TForm *owner, const std::u16string &folder))                     \
  /* True when the answer is not OK. */                                                            \
  X(CantSortOnContextWord, bool(platform::TForm *owner))                                           \
  X(CantPlayMedia, bool(platform::TForm *owner, const std::u16string &file_name))                  \
  X(ClearLogFile, int32_t(platform::TForm *owner, const std::u16string &file_name))                \
  X(JoinClusters, int32_t(platform::TForm *owner))                                                 \
  X(FailedToFind, int32_t(platform::TForm *owner, const std::u16string &file_name))                \
  X(FailedToFindIni, int32_t(platform::TForm *owner, const std::u16string &file_name))

// Messages with arguments of other kinds: records, tools, in-out flags.
#define QV_MESSAGE_FUNCTIONS_RECORDS(X)                                                            \
  X(NoSightlineClustersOfSize,                                                                     \
    void(platform::TForm *owner, int32_t highest, int32_t smallest, int32_t largest,               \
         int32_t minimum))                                                                         \
  X(NoClustersOfSizeIn,                                                                            \
    void(platform::TForm *owner, int32_t highest, int32_t minimum,                                 \
         const TWordClusterSettingsRec &settings, const std::u16string &name))                     \
  X(FailedToInstall, void(platform::TForm *owner, int32_t code, bool place_found))                 \
  X(CantCommunicateWith, bool(platform::TForm *owner, tool_type tool))                             \
  X(WrongToolForFile,                                                                              \
    bool(platform::TForm *owner, const std::u16string &file_name, tool_type tool))                 \
  X(CouldntSaveFileInFolder, int32_t(platform::TForm *owner, const std::u16string &path))          \
  X(LimitOfKeywordEntriesReached, int32_t(platform::TForm *owner, int32_t found, int32_t limit))   \
  X(NoWordsIn, int32_t(platform::TForm *owner, const std::u16string &name))                        \
  X(NoTextsChosenSoUseThese,                                                                       \
    bool(platform::TForm *owner, const std::u16string &source, float count))                       \
  X(CopyIniAndOtherFilesToo,                                                                       \
    bool(platform::TForm *owner, const std::u16string &source, const std::u16string &target))      \
  X(ConvertMixedFormatsToUNicode, bool(platform::TForm *owner))                                    \
  /* Sets `asked` afterwards. */                                                                   \
  X(ChoosingTextFilesForOK, int32_t(platform::TForm *owner, tool_type tool, bool &asked))          \
  X(LimitedRoomOnDProceed,                                                                         \
    int32_t(platform::TForm *owner, int64_t megabytes_free, const std::u16string &drive))          \
  X(DoYouWantToOpenBatchFileToMergeLists, int32_t(platform::TForm *owner))                         \
  X(DoYouWantToOpenBatchFileToSeeIndividualLists, int32_t(platform::TForm *owner))                 \
  X(ReduceDataOK, int32_t(platform::TForm *owner, float now, float after))                         \
  X(RefCorpusAndKWMismatch,                                                                        \
    int32_t(platform::TForm *owner, const std::u16string &name, float found, float all))           \
  X(ChangeTagOpenMarks, int32_t(platform::TForm *owner, const std::u16string &name))               \
  X(FNameChooseNewOrBatch, int32_t(platform::TForm *owner, const std::u16string &folder))          \
  X(OKtoOverwriteWithBackupQ,                                                                      \
    int32_t(platform::TForm *owner, const std::u16string &file_name, int32_t number))              \
  X(StartNewToolInstance, int32_t(platform::TForm *owner))                                         \
  X(SourceIndexDifferentFromMutualIndex,                                                           \
    int32_t(platform::TForm *owner, const std::u16string &source,                                  \
            const std::u16string &default_index))

// Self-closing notes with a don't-show box; each waits while another note is up.
#define QV_MESSAGE_FUNCTIONS_NOTES(X)                                                              \
  X(DataPartlyObscured, void(platform::TForm *owner))                                              \
  X(ClipboardHasPictureAndText, void(platform::TForm *owner))                                      \
  X(ClipboardHasPicture, void(platform::TForm *owner))                                             \
  X(ClipboardHasText, void(platform::TForm *owner))                                                \
  X(XLSXReadNotImplemented, int32_t(platform::TForm *owner))                                       \
  X(UseLayoutToMoveAnyColumns, bool(platform::TForm *owner))

#define QV_MESSAGE_FUNCTIONS(X)                                                                    \
  QV_MESSAGE_FUNCTIONS_COMPOSED(X)                                                                 \
  QV_MESSAGE_FUNCTIONS_SIMPLE(X)                                                                   \
  QV_MESSAGE_FUNCTIONS_JOINED(X)                                                                   \
  QV_MESSAGE_FUNCTIONS_RECORDS(X)                                                                  \
  QV_MESSAGE_FUNCTIONS_NOTES(X)
// clang-format on

#define QV_DECLARE_MESSAGE_FUNCTION(name, signature) std::type_identity_t<signature> name;
// Each entry becomes a declaration such as std::type_identity_t<void(platform::TForm *owner, const
// std::u16string &file_name)> SavedOK;, which declares void SavedOK(platform::TForm *, const
// std::u16string &). A function type cannot be written as "void(...) name;" directly, but through
// a type alias it may declare, though not define, a function. type_identity_t supplies that alias.
// Parameter names in a signature only document it, and default arguments cannot be given this way,
// so callers pass every argument. OKtoOverwriteWithBackupQ appears twice with different parameters
// and so becomes two overloads. The forward declaration of TWordClusterSettingsRec is enough here,
// as it is only taken by reference.
QV_MESSAGE_FUNCTIONS(QV_DECLARE_MESSAGE_FUNCTION)
#undef QV_DECLARE_MESSAGE_FUNCTION
