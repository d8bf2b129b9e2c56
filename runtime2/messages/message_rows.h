// The rows of the message catalogue (Corvane_error_dlgs_1.h), one per message function, as
// X(Name, argument count, dialog type, buttons, default button, caption, help topic, texts...):
// the catalogue's table and the identifiers of its rows (TMessageId, Name_<argument count>)
// are both made from this one list, so that a message function naming a row the list lacks
// does not compile. Texts and captions are the handles qvres::QVMsg_<identifier>; the names
// are read in message_rows.cpp. The rows are checked against
// tests/fixtures/messages/catalogue.tsv, which scripts/transcribe-message-tables.py makes from
// the message tables: a new row goes into both. Help topics are fixed numbers from 2000 on, one
// per function with a Help button.
#pragma once

#include <cstdint>

// clang-format off
#define QV_MESSAGE_ROWS(X)                                                                         \
  X(SourceTextFileNotFound, 0, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,      \
    2000, &QVMsg_SourceTextFileNotFound_1)                                                         \
  X(NoPreferredLanguageButSetTo, 1, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,          \
    nullptr, 2001, &QVMsg_NoPreferredLanguageButSetTo_1)                                           \
  X(NoFontsAvailableForLanguage, 1, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,          \
    nullptr, 2002, &QVMsg_NoFontsAvailableForLanguage_1)                                           \
  X(WordlistTXTFilenameNeeded, 0, mtError, Btn(mbOK), kNoDefaultButton, nullptr, 0,                \
    &QVMsg_WordlistTXTFilenameNeeded_1)                                                            \
  X(OutputFilenameNeeded, 0, mtError, Btn(mbOK), kNoDefaultButton, nullptr, 0,                     \
    &QVMsg_OutputFilenameNeeded_1)                                                                 \
  X(ProblemWithXOrStopPressed, 1, mtError, Btn(mbOK), kNoDefaultButton, nullptr, 0,                \
    &QVMsg_ProblemWithXOrStopPressed_1, &QVMsg_ProblemWithXOrStopPressed_2)                        \
  X(ResultsAddedToNotes, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,     \
    2006, &QVMsg_ResultsAddedToNotes_1)                                                            \
  X(ResultsAreInTab, 1, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,                    \
    &QVMsg_ResultsAreInTab_1)                                                                      \
  X(SuggestYouUpdateYourVersion, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,      \
    nullptr, 2008, &QVMsg_SuggestYouUpdateYourVersion_1)                                           \
  X(CantCompareWithSameFile, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,          \
    nullptr, 2009, &QVMsg_CantCompareWithSameFile_1)                                               \
  X(N_DuplicatesFound, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,       \
    2010, &QVMsg_N_DuplicatesFound_1)                                                              \
  X(ConvertedTextsSavedWithConvertedExt, 1, mtInformation, Btn(mbOK) | Btn(mbHelp),                \
    kNoDefaultButton, nullptr, 2011, &QVMsg_ConvertedTextsSavedWithConvertedExt_1)                 \
  X(TextHasCharactersNeedingDifferentFont, 2, mtInformation, Btn(mbOK) | Btn(mbHelp),              \
    kNoDefaultButton, nullptr, 2012, &QVMsg_TextHasCharactersNeedingDifferentFont_1)               \
  X(CantMergeWithSameFile, 0, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,              \
    &QVMsg_CantMergeWithSameFile_1)                                                                \
  X(ProvideAFilenameOrCancel, 0, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,           \
    &QVMsg_ProvideAFilenameOrCancel_1)                                                             \
  X(NoFilesSelected, 0, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,                    \
    &QVMsg_NoFilesSelected_1)                                                                      \
  X(NoColumnSelected, 0, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,                   \
    &QVMsg_NoColumnSelected_1)                                                                     \
  X(NoSightlineClustersOfSize, 4, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,        \
    nullptr, 2017, &QVMsg_NoSightlineClustersOfSize_1, &QVMsg_NoSightlineClustersOfSize_2)         \
  X(NoClustersOfSizeIn, 4, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,      \
    2018, &QVMsg_NoClustersOfSizeIn_1, &QVMsg_NoClustersOfSizeIn_2)                                \
  X(NoMutualInfoData, 3, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2019,  \
    &QVMsg_NoMutualInfoData_1)                                                                     \
  X(IndexFilenameNeeded, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,     \
    2020, &QVMsg_IndexFilenameNeeded_1)                                                            \
  X(FailedToSave, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2021,      \
    &QVMsg_FailedToSave_1)                                                                         \
  X(FailedToInstall, 2, mtError, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2022,         \
    &QVMsg_FailedToInstall_1, &QVMsg_FailedToInstall_2, &QVMsg_FailedToInstall_3)                  \
  X(SavedOK, 1, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0, &QVMsg_SavedOK_1)          \
  X(CouldntDoDetailedConsistencyOn, 1, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,     \
    &QVMsg_CouldntDoDetailedConsistencyOn_1, &QVMsg_CouldntDoDetailedConsistencyOn_2,              \
    &QVMsg_CouldntDoDetailedConsistencyOn_3)                                                       \
  X(FailedToCreateFileOrFolder, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,       \
    nullptr, 2025, &QVMsg_FailedToCreateFileOrFolder_1)                                            \
  X(FailedToPrepareTextConversion, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,    \
    nullptr, 2026, &QVMsg_FailedToPrepareTextConversion_1)                                         \
  X(CantComputeKWSIfDifferentLanguages, 0, mtInformation, Btn(mbOK) | Btn(mbHelp),                 \
    kNoDefaultButton, nullptr, 2027, &QVMsg_CantComputeKWSIfDifferentLanguages_1,                  \
    &QVMsg_CantComputeKWSIfDifferentLanguages_2)                                                   \
  X(NoReferenceCorpus, 0, mtError, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2028,       \
    &QVMsg_NoReferenceCorpus_1)                                                                    \
  X(NoChargramsFound, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2029,  \
    &QVMsg_NoChargramsFound_1, &QVMsg_NoChargramsFound_2)                                          \
  X(NoProblem, 0, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0, &QVMsg_NoProblem_1)      \
  X(NoKeyWordLinksFound, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,     \
    2031, &QVMsg_NoKeyWordLinksFound_1, &QVMsg_NoKeyWordLinksFound_2)                              \
  X(NoSalientFound, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2032,    \
    &QVMsg_NoSalientFound_1, &QVMsg_NoSalientFound_2)                                              \
  X(CantFindOneOfTheFiles, 3, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,   \
    2033, &QVMsg_CantFindOneOfTheFiles_1, &QVMsg_CantFindOneOfTheFiles_2)                          \
  X(CantDeleteThisColumnOfData, 2, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,       \
    nullptr, 2034, &QVMsg_CantDeleteThisColumnOfData_1)                                            \
  X(CantEditThisColumnOfData, 2, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,         \
    nullptr, 2035, &QVMsg_CantEditThisColumnOfData_1, &QVMsg_CantEditThisColumnOfData_2,           \
    &QVMsg_CantEditThisColumnOfData_3)                                                             \
  X(CantFindAnyOfTheFiles, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,   \
    2036, &QVMsg_CantFindAnyOfTheFiles_1)                                                          \
  X(CantMakeClustersWithoutIndex, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,     \
    nullptr, 2037, &QVMsg_CantMakeClustersWithoutIndex_1, &QVMsg_CantMakeClustersWithoutIndex_2)   \
  X(CantComputeMIWithoutIndex, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,        \
    nullptr, 2038, &QVMsg_CantComputeMIWithoutIndex_1, &QVMsg_CantComputeMIWithoutIndex_2)         \
  X(MustSelectUnjoinEntry, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,   \
    2039, &QVMsg_MustSelectUnjoinEntry_1, &QVMsg_MustSelectUnjoinEntry_2)                          \
  X(NModificationsMade, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,      \
    2040, &QVMsg_NModificationsMade_1)                                                             \
  X(CantCommunicateWith, 1, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,                \
    &QVMsg_CantCommunicateWith_1)                                                                  \
  X(IsntCorvaneFile, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2042,   \
    &QVMsg_IsntCorvaneFile_1)                                                                      \
  X(IsntACurrentCorvaneFile, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,          \
    nullptr, 2043, &QVMsg_IsntACurrentCorvaneFile_1)                                               \
  X(WrongToolForFile, 2, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,                   \
    &QVMsg_WrongToolForFile_1)                                                                     \
  X(InvalidWordAndFrequency, 2, mtError, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,       \
    2045, &QVMsg_InvalidWordAndFrequency_1)                                                        \
  X(InvalidNumber, 1, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2046,         \
    &QVMsg_InvalidNumber_1)                                                                        \
  X(UndefinedTimeLineBasis, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,  \
    2047, &QVMsg_UndefinedTimeLineBasis_1)                                                         \
  X(UnMatchedBracketInX, 1, mtError, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2048,     \
    &QVMsg_UnMatchedBracketInX_1)                                                                  \
  X(UsingTempFile, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2049,     \
    &QVMsg_UsingTempFile_1)                                                                        \
  X(StoppedWhenProcessingX, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,  \
    2050, &QVMsg_StoppedWhenProcessingX_1)                                                         \
  X(FailedToRead, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2051,      \
    &QVMsg_FailedToRead_1)                                                                         \
  X(FailedToRename, 2, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2052,    \
    &QVMsg_FailedToRename_1)                                                                       \
  X(InformationMessage, 2, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,      \
    2053)                                                                                          \
  X(AskInstallerToSetUserReadWriteFolder, 1, mtError, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,   \
    nullptr, 2054, &QVMsg_AskInstallerToSetUserReadWriteFolder_1)                                  \
  X(TextFileStatisticsNeededForX, 1, mtError, Btn(mbOK), kNoDefaultButton, nullptr, 0,             \
    &QVMsg_TextFileStatisticsNeededForX_1)                                                         \
  X(FirstChooseTexts, 0, mtError, Btn(mbOK), kNoDefaultButton, nullptr, 0,                         \
    &QVMsg_FirstChooseTexts_1)                                                                     \
  X(CouldntSaveFileInFolder, 1, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,     \
    2057, &QVMsg_CouldntSaveFileInFolder_1)                                                        \
  X(FolderIsReadOnly, 1, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2058,      \
    &QVMsg_FolderIsReadOnly_1)                                                                     \
  X(LimitOfKeywordLinksReached, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,       \
    nullptr, 2059, &QVMsg_LimitOfKeywordLinksReached_1)                                            \
  X(CollocateAssociationNotComputed, 0, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,      \
    nullptr, 2060, &QVMsg_CollocateAssociationNotComputed_1,                                       \
    &QVMsg_CollocateAssociationNotComputed_2)                                                      \
  X(FileIsEmpty, 1, mtWarning, Btn(mbOK), kNoDefaultButton, nullptr, 0, &QVMsg_FileIsEmpty_1)      \
  X(MenuShortcutAlreadyInUse, 3, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,    \
    2062, &QVMsg_MenuShortcutAlreadyInUse_1)                                                       \
  X(NoPrinterInstalled, 0, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2063,    \
    &QVMsg_NoPrinterInstalled_1)                                                                   \
  X(LimitOfConcordanceEntriesReached, 1, mtInformation, Btn(mbOK) | Btn(mbHelp),                   \
    kNoDefaultButton, nullptr, 2064, &QVMsg_LimitOfConcordanceEntriesReached_1)                    \
  X(LimitOfKeywordEntriesReached, 2, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,     \
    nullptr, 2065, &QVMsg_LimitOfKeywordEntriesReached_1)                                          \
  X(NoConcordanceEntriesFound, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,        \
    nullptr, 2066, &QVMsg_NoConcordanceEntriesFound_1)                                             \
  X(NoCorruptFilesFound, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,     \
    2067, &QVMsg_NoCorruptFilesFound_1)                                                            \
  X(NoMatchListAction, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,       \
    2068, &QVMsg_NoMatchListAction_1)                                                              \
  X(NoLemmaList, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2069,       \
    &QVMsg_NoLemmaList_1)                                                                          \
  X(NoMatchList, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2070,       \
    &QVMsg_NoMatchList_1)                                                                          \
  X(NoMatchTemplate, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2071,   \
    &QVMsg_NoMatchTemplate_1)                                                                      \
  X(NoStopList, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2072,        \
    &QVMsg_NoStopList_1)                                                                           \
  X(NotImplemented, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2073,    \
    &QVMsg_NotImplemented_1)                                                                       \
  X(UnderMaintenance, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2074,  \
    &QVMsg_UnderMaintenance_1)                                                                     \
  X(NoWordsIn, 1, mtWarning, Btn(mbOK), kNoDefaultButton, nullptr, 0, &QVMsg_NoWordsIn_1,          \
    &QVMsg_NoWordsIn_2)                                                                            \
  X(FileIsOpenPleaseCloseIt, 1, mtError, Btn(mbOK), kNoDefaultButton, nullptr, 0,                  \
    &QVMsg_FileIsOpenPleaseCloseIt_1)                                                              \
  X(FailedToFindX, 2, mtInformation, Btn(mbOK) | Btn(mbHelp), mbOK, nullptr, 2077,                 \
    &QVMsg_FailedToFindX_1)                                                                        \
  X(AreYouSureYouWantTo, 2, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes, nullptr,  \
    2078, &QVMsg_AreYouSureYouWantTo_1)                                                            \
  X(NoTextsChosenSoUseThese, 2, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp),              \
    kNoDefaultButton, nullptr, 2079, &QVMsg_NoTextsChosenSoUseThese_1,                             \
    &QVMsg_NoTextsChosenSoUseThese_2)                                                              \
  X(UseCustomSortForLanguage, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp),             \
    kNoDefaultButton, nullptr, 2080, &QVMsg_UseCustomSortForLanguage_1)                            \
  X(ModifySourceTextsForSet, 0, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbNo,        \
    nullptr, 2081, &QVMsg_ModifySourceTextsForSet_1)                                               \
  X(ModifySourceTextsForSearchWord, 0, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp),       \
    mbNo, nullptr, 2082, &QVMsg_ModifySourceTextsForSearchWord_1)                                  \
  X(CopyIniAndOtherFilesToo, 2, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes,       \
    nullptr, 2083, &QVMsg_CopyIniAndOtherFilesToo_1, &QVMsg_CopyIniAndOtherFilesToo_2,             \
    &QVMsg_CopyIniAndOtherFilesToo_3)                                                              \
  X(OKtoSaveAgainAs, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes, nullptr,      \
    2084, &QVMsg_OKtoSaveAgainAs_1)                                                                \
  X(OKtoOverwriteWithBackupQ, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo), mbYes, nullptr, 0,        \
    &QVMsg_OKtoOverwriteWithBackupQ_1_1)                                                           \
  X(OmitUntaggedWordsQ, 0, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes, nullptr,   \
    2086, &QVMsg_OmitUntaggedWordsQ_1)                                                             \
  X(ConvertMixedFormatsToUNicode, 0, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp),         \
    kNoDefaultButton, nullptr, 2087, &QVMsg_ConvertMixedFormatsToUNicode_1,                        \
    &QVMsg_ConvertMixedFormatsToUNicode_2, &QVMsg_ConvertMixedFormatsToUNicode_3)                  \
  X(IncludeZipsToo, 0, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), kNoDefaultButton,     \
    nullptr, 2088, &QVMsg_IncludeZipsToo_1)                                                        \
  X(CreateFolderYesNo, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo), mbYes, nullptr, 0,               \
    &QVMsg_CreateFolderYesNo_1, &QVMsg_CreateFolderYesNo_2)                                        \
  X(ChangeFontsColoursEtc, 0, mtConfirmation, Btn(mbYes) | Btn(mbNo), mbYes, nullptr, 0,           \
    &QVMsg_ChangeFontsColoursEtc_1)                                                                \
  X(InsertBrackets, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo), kNoDefaultButton, nullptr, 0,       \
    &QVMsg_InsertBrackets_1)                                                                       \
  X(DoYouWantToSave, 2, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes,               \
    &QVMsg_DoYouWantToSave_Caption, 2092)                                                          \
  X(OKtoMoveFilesToSubFolders, 2, mtConfirmation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,       \
    nullptr, 2093, &QVMsg_OKtoMoveFilesToSubFolders_1)                                             \
  X(ModifySourceTexts, 0, mtConfirmation, Btn(mbOK) | Btn(mbCancel) | Btn(mbHelp), mbCancel,       \
    nullptr, 2094, &QVMsg_ModifySourceTexts_1)                                                     \
  X(ClosingAndRestarting, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,    \
    2095, &QVMsg_ClosingAndRestarting_1)                                                           \
  X(OKToCloseNowForDownloadCheck, 0, mtConfirmation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,    \
    nullptr, 2096, &QVMsg_OKToCloseNowForDownloadCheck_1)                                          \
  X(MediaLookupTableNotFound, 0, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,    \
    2097, &QVMsg_MediaLookupTableNotFound_1)                                                       \
  X(MediaStartOfFilenameUndefined, 0, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,        \
    nullptr, 2098, &QVMsg_MediaStartOfFilenameUndefined_1)                                         \
  X(TwoNumbersAndComma, 2, mtWarning, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2099,    \
    &QVMsg_TwoNumbersAndComma_1)                                                                   \
  X(OKtoDelete, 1, mtConfirmation, Btn(mbOK) | Btn(mbCancel), mbCancel, nullptr, 0,                \
    &QVMsg_OKtoDelete_1)                                                                           \
  X(OKtoDeleteDir, 1, mtConfirmation, Btn(mbOK) | Btn(mbCancel), mbCancel, nullptr, 0,             \
    &QVMsg_OKtoDeleteDir_1)                                                                        \
  X(OKtoCreateDir, 1, mtConfirmation, Btn(mbOK) | Btn(mbCancel), kNoDefaultButton, nullptr, 0,     \
    &QVMsg_OKtoCreateDir_1)                                                                        \
  X(ChooseLanguage, 0, mtWarning, Btn(mbOK), kNoDefaultButton, nullptr, 0,                         \
    &QVMsg_ChooseLanguage_1)                                                                       \
  X(NFilesLoaded, 1, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,                       \
    &QVMsg_NFilesLoaded_1)                                                                         \
  X(NFilesSaved, 1, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0, &QVMsg_NFilesSaved_1)  \
  X(NFilesPresentOnDisk, 2, mtInformation, Btn(mbOK), kNoDefaultButton, nullptr, 0,                \
    &QVMsg_NFilesPresentOnDisk_1, &QVMsg_NFilesPresentOnDisk_2, &QVMsg_NFilesPresentOnDisk_3)      \
  X(CantSortOnContextWord, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr,   \
    2107, &QVMsg_CantSortOnContextWord_1, &QVMsg_CantSortOnContextWord_2)                          \
  X(CantPlayMedia, 1, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton, nullptr, 2108,     \
    &QVMsg_CantPlayMedia_1)                                                                        \
  X(ChoosingTextFilesForOK, 2, mtConfirmation, Btn(mbOK) | Btn(mbCancel) | Btn(mbHelp), mbOK,      \
    nullptr, 2109, &QVMsg_ChoosingTextFilesForOK_1, &QVMsg_ChoosingTextFilesForOK_2)               \
  X(LimitedRoomOnDProceed, 2, mtWarning, Btn(mbYes) | Btn(mbCancel), mbCancel, nullptr, 0,         \
    &QVMsg_LimitedRoomOnDProceed_1)                                                                \
  X(DoYouWantToOpenBatchFileToMergeLists, 0, mtConfirmation,                                       \
    Btn(mbYes) | Btn(mbNo) | Btn(mbCancel) | Btn(mbHelp), mbNo, nullptr, 2111,                     \
    &QVMsg_DoYouWantToOpenBatchFileToMergeLists_1, &QVMsg_DoYouWantToOpenBatchFileToMergeLists_2)  \
  X(DoYouWantToOpenBatchFileToSeeIndividualLists, 0, mtConfirmation,                               \
    Btn(mbYes) | Btn(mbNo) | Btn(mbCancel) | Btn(mbHelp), mbYes, nullptr, 2112,                    \
    &QVMsg_DoYouWantToOpenBatchFileToSeeIndividualLists_1,                                         \
    &QVMsg_DoYouWantToOpenBatchFileToSeeIndividualLists_2)                                         \
  X(ReduceDataOK, 2, mtConfirmation, Btn(mbOK) | Btn(mbCancel) | Btn(mbHelp), mbOK, nullptr,       \
    2113, &QVMsg_ReduceDataOK_1, &QVMsg_ReduceDataOK_2)                                            \
  X(RefCorpusAndKWMismatch, 3, mtWarning, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes, nullptr,    \
    2114, &QVMsg_RefCorpusAndKWMismatch_1)                                                         \
  X(ChangeTagOpenMarks, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes, nullptr,   \
    2115, &QVMsg_ChangeTagOpenMarks_1, &QVMsg_ChangeTagOpenMarks_2)                                \
  X(OpenFileInBrowserOrNotepad, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo), mbYes, nullptr, 0,      \
    &QVMsg_OpenFileInBrowserOrNotepad_1)                                                           \
  X(ChangeLanguageFromXToY, 2, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes,        \
    nullptr, 2117, &QVMsg_ChangeLanguageFromXToY_1)                                                \
  X(ChangeLanguageFrom, 2, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes, nullptr,   \
    2118, &QVMsg_ChangeLanguageFrom_1)                                                             \
  X(ClearLogFile, 1, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp), mbYes, nullptr, 2119,   \
    &QVMsg_ClearLogFile_1, &QVMsg_ClearLogFile_2)                                                  \
  X(FileHasHolesSoSkipIt, 3, mtConfirmation,                                                       \
    Btn(mbYes) | Btn(mbNo) | Btn(mbCancel) | Btn(mbNoToAll) | Btn(mbYesToAll) | Btn(mbHelp),       \
    mbYes, nullptr, 2120, &QVMsg_FileHasHolesSoSkipIt_1, &QVMsg_FileHasHolesSoSkipIt_2,            \
    &QVMsg_FileHasHolesSoSkipIt_3, &QVMsg_FileHasHolesSoSkipIt_4, &QVMsg_FileHasHolesSoSkipIt_5,   \
    &QVMsg_FileHasHolesSoSkipIt_6)                                                                 \
  X(FNameChooseNewOrBatch, 1, mtConfirmation,                                                      \
    Btn(mbYes) | Btn(mbNo) | Btn(mbCancel) | Btn(mbHelp), mbYes, nullptr, 2121,                    \
    &QVMsg_FNameChooseNewOrBatch_1, &QVMsg_FNameChooseNewOrBatch_2,                                \
    &QVMsg_FNameChooseNewOrBatch_3)                                                                \
  X(JoinClusters, 0, mtConfirmation, Btn(mbCancel) | Btn(mbYesToAll) | Btn(mbHelp), mbYesToAll,    \
    nullptr, 2122, &QVMsg_JoinClusters_1, &QVMsg_JoinClusters_2)                                   \
  X(JoinXtoY, 2, mtConfirmation,                                                                   \
    Btn(mbYes) | Btn(mbNo) | Btn(mbCancel) | Btn(mbNoToAll) | Btn(mbYesToAll) | Btn(mbHelp),       \
    mbYes, nullptr, 2123, &QVMsg_JoinXtoY_1)                                                       \
  X(UnJoinAll, 0, mtConfirmation, Btn(mbCancel) | Btn(mbYesToAll) | Btn(mbHelp), mbYesToAll,       \
    nullptr, 2124, &QVMsg_UnJoinAll_1)                                                             \
  X(OKtoSaveXInUnicode, 1, mtConfirmation,                                                         \
    Btn(mbYes) | Btn(mbNo) | Btn(mbNoToAll) | Btn(mbYesToAll) | Btn(mbHelp), mbYes, nullptr,       \
    2125, &QVMsg_OKtoSaveXInUnicode_1)                                                             \
  X(OKtoOverwriteWithBackupQ, 2, mtConfirmation,                                                   \
    Btn(mbYes) | Btn(mbNo) | Btn(mbCancel) | Btn(mbNoToAll) | Btn(mbYesToAll), mbYes, nullptr, 0,  \
    &QVMsg_OKtoOverwriteWithBackupQ_2_1, &QVMsg_OKtoOverwriteWithBackupQ_2_2,                      \
    &QVMsg_OKtoOverwriteWithBackupQ_2_3)                                                           \
  X(OKtoReplaceWithNewVersion, 1, mtConfirmation,                                                  \
    Btn(mbYes) | Btn(mbNo) | Btn(mbNoToAll) | Btn(mbYesToAll), mbYes, nullptr, 0,                  \
    &QVMsg_OKtoReplaceWithNewVersion_1)                                                            \
  X(OKtoReplaceWithNewVersionWithBackup, 1, mtConfirmation,                                        \
    Btn(mbYes) | Btn(mbNo) | Btn(mbNoToAll) | Btn(mbYesToAll), mbYes, nullptr, 0,                  \
    &QVMsg_OKtoReplaceWithNewVersionWithBackup_1)                                                  \
  X(StartNewToolInstance, 0, mtConfirmation,                                                       \
    Btn(mbYes) | Btn(mbNo) | Btn(mbCancel) | Btn(mbHelp), mbYes, nullptr, 2129,                    \
    &QVMsg_StartNewToolInstance_1, &QVMsg_StartNewToolInstance_2)                                  \
  X(FailedToFind, 1, mtInformation, Btn(mbOK) | Btn(mbCancel) | Btn(mbHelp), mbCancel, nullptr,    \
    2130, &QVMsg_FailedToFind_1, &QVMsg_FailedToFind_2)                                            \
  X(FailedToFindIni, 1, mtInformation, Btn(mbOK) | Btn(mbCancel) | Btn(mbHelp), mbCancel,          \
    nullptr, 2131, &QVMsg_FailedToFindIni_1, &QVMsg_FailedToFindIni_2)                             \
  X(SourceIndexDifferentFromMutualIndex, 2, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp),  \
    mbYes, nullptr, 2132, &QVMsg_SourceIndexDifferentFromMutualIndex_1,                            \
    &QVMsg_SourceIndexDifferentFromMutualIndex_2, &QVMsg_SourceIndexDifferentFromMutualIndex_3,    \
    &QVMsg_SourceIndexDifferentFromMutualIndex_4, &QVMsg_SourceIndexDifferentFromMutualIndex_5,    \
    &QVMsg_SourceIndexDifferentFromMutualIndex_6)                                                  \
  X(OKToHighlightCollocateInConcordance, 4, mtConfirmation, Btn(mbYes) | Btn(mbNo) | Btn(mbHelp),  \
    mbYes, &QVMsg_OKToHighlightCollocateInConcordance_Caption, 2133,                               \
    &QVMsg_OKToHighlightCollocateInConcordance_1, &QVMsg_OKToHighlightCollocateInConcordance_2,    \
    &QVMsg_OKToHighlightCollocateInConcordance_3, &QVMsg_OKToHighlightCollocateInConcordance_4)    \
  X(DataPartlyObscured, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), mbOK,                           \
    &QVMsg_DataPartlyObscured_Caption, 2134, &QVMsg_DataPartlyObscured_1,                          \
    &QVMsg_DataPartlyObscured_2, &QVMsg_DataPartlyObscured_3)                                      \
  X(ClipboardHasPictureAndText, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), mbOK,                   \
    &QVMsg_ClipboardHasPictureAndText_Caption, 2135, &QVMsg_ClipboardHasPictureAndText_1,          \
    &QVMsg_ClipboardHasPictureAndText_2, &QVMsg_ClipboardHasPictureAndText_3)                      \
  X(ClipboardHasPicture, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), mbOK,                          \
    &QVMsg_ClipboardHasPicture_Caption, 2136, &QVMsg_ClipboardHasPicture_1,                        \
    &QVMsg_ClipboardHasPicture_2, &QVMsg_ClipboardHasPicture_3)                                    \
  X(ClipboardHasText, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), mbOK,                             \
    &QVMsg_ClipboardHasText_Caption, 2137, &QVMsg_ClipboardHasText_1)                              \
  X(XLSXReadNotImplemented, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), mbOK,                       \
    &QVMsg_XLSXReadNotImplemented_Caption, 2138, &QVMsg_XLSXReadNotImplemented_1)                  \
  X(UseLayoutToMoveAnyColumns, 0, mtInformation, Btn(mbOK) | Btn(mbHelp), kNoDefaultButton,        \
    nullptr, 2139, &QVMsg_UseLayoutToMoveAnyColumns_1, &QVMsg_UseLayoutToMoveAnyColumns_2,         \
    &QVMsg_UseLayoutToMoveAnyColumns_3)
// clang-format on

// The identifier of each row, in the order of the catalogue (MessageCatalogue()).
enum class TMessageId : uint16_t {
// Each row becomes the enumerator Name_<argument count>, and enumerators count up from 0 in list
// order. That matches the index of the same row in kRows, which MessageRow uses directly, so
// SourceTextFileNotFound_0 is 0 and NoPreferredLanguageButSetTo_1 is 1. The count in the name
// keeps rows that share a name distinct, as OKtoOverwriteWithBackupQ_1 and
// OKtoOverwriteWithBackupQ_2 show. Two rows with the same name and count would not compile. This
// also makes the name and count pair that FindMessageRow matches on unique. The uint16_t base caps
// the list at 65536 rows.
#define QV_MESSAGE_ROW_ID(name, count, ...) name##_##count,
  // The variadic tail throws away everything after the argument count, including rows that list no
  // texts, such as InformationMessage. The trailing comma after the last enumerator is valid in an
  // enum.
  QV_MESSAGE_ROWS(QV_MESSAGE_ROW_ID)
#undef QV_MESSAGE_ROW_ID
};
