#include "runtime2/messages/Corvane_error_dlgs_1.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/date_time.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/definitions/my_types_tools.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/logging_utilities.h"

namespace {

constexpr const TQVResourceString *kMessageTexts[] = {
#define QV_LIST_MESSAGE_TEXT(id, text) &qvres::QVMsg_##id,
    QV_MESSAGE_CATALOGUE_TEXTS(QV_LIST_MESSAGE_TEXT)
#undef QV_LIST_MESSAGE_TEXT
};

// Help topics are fixed numbers from 2000 on, one per function with a Help button.
constexpr TMessageCatalogueRow kRows[] = {
    {"SourceTextFileNotFound",
     0,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2000,
     {&qvres::QVMsg_SourceTextFileNotFound_1}},
    {"NoPreferredLanguageButSetTo",
     1,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2001,
     {&qvres::QVMsg_NoPreferredLanguageButSetTo_1}},
    {"NoFontsAvailableForLanguage",
     1,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2002,
     {&qvres::QVMsg_NoFontsAvailableForLanguage_1}},
    {"WordlistTXTFilenameNeeded",
     0,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_WordlistTXTFilenameNeeded_1}},
    {"OutputFilenameNeeded",
     0,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_OutputFilenameNeeded_1}},
    {"ProblemWithXOrStopPressed",
     1,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_ProblemWithXOrStopPressed_1, &qvres::QVMsg_ProblemWithXOrStopPressed_2}},
    {"ResultsAddedToNotes",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2006,
     {&qvres::QVMsg_ResultsAddedToNotes_1}},
    {"ResultsAreInTab",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_ResultsAreInTab_1}},
    {"SuggestYouUpdateYourVersion",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2008,
     {&qvres::QVMsg_SuggestYouUpdateYourVersion_1}},
    {"CantCompareWithSameFile",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2009,
     {&qvres::QVMsg_CantCompareWithSameFile_1}},
    {"N_DuplicatesFound",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2010,
     {&qvres::QVMsg_N_DuplicatesFound_1}},
    {"ConvertedTextsSavedWithConvertedExt",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2011,
     {&qvres::QVMsg_ConvertedTextsSavedWithConvertedExt_1}},
    {"TextHasCharactersNeedingDifferentFont",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2012,
     {&qvres::QVMsg_TextHasCharactersNeedingDifferentFont_1}},
    {"CantMergeWithSameFile",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_CantMergeWithSameFile_1}},
    {"ProvideAFilenameOrCancel",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_ProvideAFilenameOrCancel_1}},
    {"NoFilesSelected",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_NoFilesSelected_1}},
    {"NoColumnSelected",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_NoColumnSelected_1}},
    {"NoSightlineClustersOfSize",
     4,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2017,
     {&qvres::QVMsg_NoSightlineClustersOfSize_1, &qvres::QVMsg_NoSightlineClustersOfSize_2}},
    {"NoClustersOfSizeIn",
     4,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2018,
     {&qvres::QVMsg_NoClustersOfSizeIn_1, &qvres::QVMsg_NoClustersOfSizeIn_2}},
    {"NoMutualInfoData",
     3,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2019,
     {&qvres::QVMsg_NoMutualInfoData_1}},
    {"IndexFilenameNeeded",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2020,
     {&qvres::QVMsg_IndexFilenameNeeded_1}},
    {"FailedToSave",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2021,
     {&qvres::QVMsg_FailedToSave_1}},
    {"FailedToInstall",
     2,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2022,
     {&qvres::QVMsg_FailedToInstall_1, &qvres::QVMsg_FailedToInstall_2,
      &qvres::QVMsg_FailedToInstall_3}},
    {"SavedOK",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_SavedOK_1}},
    {"CouldntDoDetailedConsistencyOn",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_CouldntDoDetailedConsistencyOn_1,
      &qvres::QVMsg_CouldntDoDetailedConsistencyOn_2,
      &qvres::QVMsg_CouldntDoDetailedConsistencyOn_3}},
    {"FailedToCreateFileOrFolder",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2025,
     {&qvres::QVMsg_FailedToCreateFileOrFolder_1}},
    {"FailedToPrepareTextConversion",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2026,
     {&qvres::QVMsg_FailedToPrepareTextConversion_1}},
    {"CantComputeKWSIfDifferentLanguages",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2027,
     {&qvres::QVMsg_CantComputeKWSIfDifferentLanguages_1,
      &qvres::QVMsg_CantComputeKWSIfDifferentLanguages_2}},
    {"NoReferenceCorpus",
     0,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2028,
     {&qvres::QVMsg_NoReferenceCorpus_1}},
    {"NoChargramsFound",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2029,
     {&qvres::QVMsg_NoChargramsFound_1, &qvres::QVMsg_NoChargramsFound_2}},
    {"NoProblem",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_NoProblem_1}},
    {"NoKeyWordLinksFound",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2031,
     {&qvres::QVMsg_NoKeyWordLinksFound_1, &qvres::QVMsg_NoKeyWordLinksFound_2}},
    {"NoSalientFound",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2032,
     {&qvres::QVMsg_NoSalientFound_1, &qvres::QVMsg_NoSalientFound_2}},
    {"CantFindOneOfTheFiles",
     3,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2033,
     {&qvres::QVMsg_CantFindOneOfTheFiles_1, &qvres::QVMsg_CantFindOneOfTheFiles_2}},
    {"CantDeleteThisColumnOfData",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2034,
     {&qvres::QVMsg_CantDeleteThisColumnOfData_1}},
    {"CantEditThisColumnOfData",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2035,
     {&qvres::QVMsg_CantEditThisColumnOfData_1, &qvres::QVMsg_CantEditThisColumnOfData_2,
      &qvres::QVMsg_CantEditThisColumnOfData_3}},
    {"CantFindAnyOfTheFiles",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2036,
     {&qvres::QVMsg_CantFindAnyOfTheFiles_1}},
    {"CantMakeClustersWithoutIndex",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2037,
     {&qvres::QVMsg_CantMakeClustersWithoutIndex_1, &qvres::QVMsg_CantMakeClustersWithoutIndex_2}},
    {"CantComputeMIWithoutIndex",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2038,
     {&qvres::QVMsg_CantComputeMIWithoutIndex_1, &qvres::QVMsg_CantComputeMIWithoutIndex_2}},
    {"MustSelectUnjoinEntry",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2039,
     {&qvres::QVMsg_MustSelectUnjoinEntry_1, &qvres::QVMsg_MustSelectUnjoinEntry_2}},
    {"NModificationsMade",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2040,
     {&qvres::QVMsg_NModificationsMade_1}},
    {"CantCommunicateWith",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_CantCommunicateWith_1}},
    {"IsntCorvaneFile",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2042,
     {&qvres::QVMsg_IsntCorvaneFile_1}},
    {"IsntACurrentCorvaneFile",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2043,
     {&qvres::QVMsg_IsntACurrentCorvaneFile_1}},
    {"WrongToolForFile",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_WrongToolForFile_1}},
    {"InvalidWordAndFrequency",
     2,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2045,
     {&qvres::QVMsg_InvalidWordAndFrequency_1}},
    {"InvalidNumber",
     1,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2046,
     {&qvres::QVMsg_InvalidNumber_1}},
    {"UndefinedTimeLineBasis",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2047,
     {&qvres::QVMsg_UndefinedTimeLineBasis_1}},
    {"UnMatchedBracketInX",
     1,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2048,
     {&qvres::QVMsg_UnMatchedBracketInX_1}},
    {"UsingTempFile",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2049,
     {&qvres::QVMsg_UsingTempFile_1}},
    {"StoppedWhenProcessingX",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2050,
     {&qvres::QVMsg_StoppedWhenProcessingX_1}},
    {"FailedToRead",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2051,
     {&qvres::QVMsg_FailedToRead_1}},
    {"FailedToRename",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2052,
     {&qvres::QVMsg_FailedToRename_1}},
    {"InformationMessage",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2053,
     {}},
    {"AskInstallerToSetUserReadWriteFolder",
     1,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2054,
     {&qvres::QVMsg_AskInstallerToSetUserReadWriteFolder_1}},
    {"TextFileStatisticsNeededForX",
     1,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_TextFileStatisticsNeededForX_1}},
    {"FirstChooseTexts",
     0,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_FirstChooseTexts_1}},
    {"CouldntSaveFileInFolder",
     1,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2057,
     {&qvres::QVMsg_CouldntSaveFileInFolder_1}},
    {"FolderIsReadOnly",
     1,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2058,
     {&qvres::QVMsg_FolderIsReadOnly_1}},
    {"LimitOfKeywordLinksReached",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2059,
     {&qvres::QVMsg_LimitOfKeywordLinksReached_1}},
    {"CollocateAssociationNotComputed",
     0,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2060,
     {&qvres::QVMsg_CollocateAssociationNotComputed_1,
      &qvres::QVMsg_CollocateAssociationNotComputed_2}},
    {"FileIsEmpty",
     1,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_FileIsEmpty_1}},
    {"MenuShortcutAlreadyInUse",
     3,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2062,
     {&qvres::QVMsg_MenuShortcutAlreadyInUse_1}},
    {"NoPrinterInstalled",
     0,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2063,
     {&qvres::QVMsg_NoPrinterInstalled_1}},
    {"LimitOfConcordanceEntriesReached",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2064,
     {&qvres::QVMsg_LimitOfConcordanceEntriesReached_1}},
    {"LimitOfKeywordEntriesReached",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2065,
     {&qvres::QVMsg_LimitOfKeywordEntriesReached_1}},
    {"NoConcordanceEntriesFound",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2066,
     {&qvres::QVMsg_NoConcordanceEntriesFound_1}},
    {"NoCorruptFilesFound",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2067,
     {&qvres::QVMsg_NoCorruptFilesFound_1}},
    {"NoMatchListAction",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2068,
     {&qvres::QVMsg_NoMatchListAction_1}},
    {"NoLemmaList",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2069,
     {&qvres::QVMsg_NoLemmaList_1}},
    {"NoMatchList",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2070,
     {&qvres::QVMsg_NoMatchList_1}},
    {"NoMatchTemplate",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2071,
     {&qvres::QVMsg_NoMatchTemplate_1}},
    {"NoStopList",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2072,
     {&qvres::QVMsg_NoStopList_1}},
    {"NotImplemented",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2073,
     {&qvres::QVMsg_NotImplemented_1}},
    {"UnderMaintenance",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2074,
     {&qvres::QVMsg_UnderMaintenance_1}},
    {"NoWordsIn",
     1,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_NoWordsIn_1, &qvres::QVMsg_NoWordsIn_2}},
    {"FileIsOpenPleaseCloseIt",
     1,
     TMsgDlgType::mtError,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_FileIsOpenPleaseCloseIt_1}},
    {"FailedToFindX",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     nullptr,
     2077,
     {&qvres::QVMsg_FailedToFindX_1}},
    {"AreYouSureYouWantTo",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2078,
     {&qvres::QVMsg_AreYouSureYouWantTo_1}},
    {"NoTextsChosenSoUseThese",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2079,
     {&qvres::QVMsg_NoTextsChosenSoUseThese_1, &qvres::QVMsg_NoTextsChosenSoUseThese_2}},
    {"UseCustomSortForLanguage",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2080,
     {&qvres::QVMsg_UseCustomSortForLanguage_1}},
    {"ModifySourceTextsForSet",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbNo,
     nullptr,
     2081,
     {&qvres::QVMsg_ModifySourceTextsForSet_1}},
    {"ModifySourceTextsForSearchWord",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbNo,
     nullptr,
     2082,
     {&qvres::QVMsg_ModifySourceTextsForSearchWord_1}},
    {"CopyIniAndOtherFilesToo",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2083,
     {&qvres::QVMsg_CopyIniAndOtherFilesToo_1, &qvres::QVMsg_CopyIniAndOtherFilesToo_2,
      &qvres::QVMsg_CopyIniAndOtherFilesToo_3}},
    {"OKtoSaveAgainAs",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2084,
     {&qvres::QVMsg_OKtoSaveAgainAs_1}},
    {"OKtoOverwriteWithBackupQ",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo),
     TMsgDlgBtn::mbYes,
     nullptr,
     0,
     {&qvres::QVMsg_OKtoOverwriteWithBackupQ_1_1}},
    {"OmitUntaggedWordsQ",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2086,
     {&qvres::QVMsg_OmitUntaggedWordsQ_1}},
    {"ConvertMixedFormatsToUNicode",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2087,
     {&qvres::QVMsg_ConvertMixedFormatsToUNicode_1, &qvres::QVMsg_ConvertMixedFormatsToUNicode_2,
      &qvres::QVMsg_ConvertMixedFormatsToUNicode_3}},
    {"IncludeZipsToo",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2088,
     {&qvres::QVMsg_IncludeZipsToo_1}},
    {"CreateFolderYesNo",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo),
     TMsgDlgBtn::mbYes,
     nullptr,
     0,
     {&qvres::QVMsg_CreateFolderYesNo_1, &qvres::QVMsg_CreateFolderYesNo_2}},
    {"ChangeFontsColoursEtc",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo),
     TMsgDlgBtn::mbYes,
     nullptr,
     0,
     {&qvres::QVMsg_ChangeFontsColoursEtc_1}},
    {"InsertBrackets",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_InsertBrackets_1}},
    {"DoYouWantToSave",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     &qvres::QVMsg_DoYouWantToSave_Caption,
     2092,
     {}},
    {"OKtoMoveFilesToSubFolders",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2093,
     {&qvres::QVMsg_OKtoMoveFilesToSubFolders_1}},
    {"ModifySourceTexts",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbCancel,
     nullptr,
     2094,
     {&qvres::QVMsg_ModifySourceTexts_1}},
    {"ClosingAndRestarting",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2095,
     {&qvres::QVMsg_ClosingAndRestarting_1}},
    {"OKToCloseNowForDownloadCheck",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2096,
     {&qvres::QVMsg_OKToCloseNowForDownloadCheck_1}},
    {"MediaLookupTableNotFound",
     0,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2097,
     {&qvres::QVMsg_MediaLookupTableNotFound_1}},
    {"MediaStartOfFilenameUndefined",
     0,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2098,
     {&qvres::QVMsg_MediaStartOfFilenameUndefined_1}},
    {"TwoNumbersAndComma",
     2,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2099,
     {&qvres::QVMsg_TwoNumbersAndComma_1}},
    {"OKtoDelete",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel),
     TMsgDlgBtn::mbCancel,
     nullptr,
     0,
     {&qvres::QVMsg_OKtoDelete_1}},
    {"OKtoDeleteDir",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel),
     TMsgDlgBtn::mbCancel,
     nullptr,
     0,
     {&qvres::QVMsg_OKtoDeleteDir_1}},
    {"OKtoCreateDir",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_OKtoCreateDir_1}},
    {"ChooseLanguage",
     0,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_ChooseLanguage_1}},
    {"NFilesLoaded",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_NFilesLoaded_1}},
    {"NFilesSaved",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_NFilesSaved_1}},
    {"NFilesPresentOnDisk",
     2,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK),
     kNoDefaultButton,
     nullptr,
     0,
     {&qvres::QVMsg_NFilesPresentOnDisk_1, &qvres::QVMsg_NFilesPresentOnDisk_2,
      &qvres::QVMsg_NFilesPresentOnDisk_3}},
    {"CantSortOnContextWord",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2107,
     {&qvres::QVMsg_CantSortOnContextWord_1, &qvres::QVMsg_CantSortOnContextWord_2}},
    {"CantPlayMedia",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2108,
     {&qvres::QVMsg_CantPlayMedia_1}},
    {"ChoosingTextFilesForOK",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     nullptr,
     2109,
     {&qvres::QVMsg_ChoosingTextFilesForOK_1, &qvres::QVMsg_ChoosingTextFilesForOK_2}},
    {"LimitedRoomOnDProceed",
     2,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbCancel),
     TMsgDlgBtn::mbCancel,
     nullptr,
     0,
     {&qvres::QVMsg_LimitedRoomOnDProceed_1}},
    {"DoYouWantToOpenBatchFileToMergeLists",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbCancel) |
         Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbNo,
     nullptr,
     2111,
     {&qvres::QVMsg_DoYouWantToOpenBatchFileToMergeLists_1,
      &qvres::QVMsg_DoYouWantToOpenBatchFileToMergeLists_2}},
    {"DoYouWantToOpenBatchFileToSeeIndividualLists",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbCancel) |
         Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2112,
     {&qvres::QVMsg_DoYouWantToOpenBatchFileToSeeIndividualLists_1,
      &qvres::QVMsg_DoYouWantToOpenBatchFileToSeeIndividualLists_2}},
    {"ReduceDataOK",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     nullptr,
     2113,
     {&qvres::QVMsg_ReduceDataOK_1, &qvres::QVMsg_ReduceDataOK_2}},
    {"RefCorpusAndKWMismatch",
     3,
     TMsgDlgType::mtWarning,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2114,
     {&qvres::QVMsg_RefCorpusAndKWMismatch_1}},
    {"ChangeTagOpenMarks",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2115,
     {&qvres::QVMsg_ChangeTagOpenMarks_1, &qvres::QVMsg_ChangeTagOpenMarks_2}},
    {"OpenFileInBrowserOrNotepad",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo),
     TMsgDlgBtn::mbYes,
     nullptr,
     0,
     {&qvres::QVMsg_OpenFileInBrowserOrNotepad_1}},
    {"ChangeLanguageFromXToY",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2117,
     {&qvres::QVMsg_ChangeLanguageFromXToY_1}},
    {"ChangeLanguageFrom",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2118,
     {&qvres::QVMsg_ChangeLanguageFrom_1}},
    {"ClearLogFile",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2119,
     {&qvres::QVMsg_ClearLogFile_1, &qvres::QVMsg_ClearLogFile_2}},
    {"FileHasHolesSoSkipIt",
     3,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbCancel) |
         Btn(TMsgDlgBtn::mbNoToAll) | Btn(TMsgDlgBtn::mbYesToAll) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2120,
     {&qvres::QVMsg_FileHasHolesSoSkipIt_1, &qvres::QVMsg_FileHasHolesSoSkipIt_2,
      &qvres::QVMsg_FileHasHolesSoSkipIt_3, &qvres::QVMsg_FileHasHolesSoSkipIt_4,
      &qvres::QVMsg_FileHasHolesSoSkipIt_5, &qvres::QVMsg_FileHasHolesSoSkipIt_6}},
    {"FNameChooseNewOrBatch",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbCancel) |
         Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2121,
     {&qvres::QVMsg_FNameChooseNewOrBatch_1, &qvres::QVMsg_FNameChooseNewOrBatch_2,
      &qvres::QVMsg_FNameChooseNewOrBatch_3}},
    {"JoinClusters",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbCancel) | Btn(TMsgDlgBtn::mbYesToAll) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYesToAll,
     nullptr,
     2122,
     {&qvres::QVMsg_JoinClusters_1, &qvres::QVMsg_JoinClusters_2}},
    {"JoinXtoY",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbCancel) |
         Btn(TMsgDlgBtn::mbNoToAll) | Btn(TMsgDlgBtn::mbYesToAll) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2123,
     {&qvres::QVMsg_JoinXtoY_1}},
    {"UnJoinAll",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbCancel) | Btn(TMsgDlgBtn::mbYesToAll) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYesToAll,
     nullptr,
     2124,
     {&qvres::QVMsg_UnJoinAll_1}},
    {"OKtoSaveXInUnicode",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbNoToAll) |
         Btn(TMsgDlgBtn::mbYesToAll) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2125,
     {&qvres::QVMsg_OKtoSaveXInUnicode_1}},
    {"OKtoOverwriteWithBackupQ",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbCancel) |
         Btn(TMsgDlgBtn::mbNoToAll) | Btn(TMsgDlgBtn::mbYesToAll),
     TMsgDlgBtn::mbYes,
     nullptr,
     0,
     {&qvres::QVMsg_OKtoOverwriteWithBackupQ_2_1, &qvres::QVMsg_OKtoOverwriteWithBackupQ_2_2,
      &qvres::QVMsg_OKtoOverwriteWithBackupQ_2_3}},
    {"OKtoReplaceWithNewVersion",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbNoToAll) |
         Btn(TMsgDlgBtn::mbYesToAll),
     TMsgDlgBtn::mbYes,
     nullptr,
     0,
     {&qvres::QVMsg_OKtoReplaceWithNewVersion_1}},
    {"OKtoReplaceWithNewVersionWithBackup",
     1,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbNoToAll) |
         Btn(TMsgDlgBtn::mbYesToAll),
     TMsgDlgBtn::mbYes,
     nullptr,
     0,
     {&qvres::QVMsg_OKtoReplaceWithNewVersionWithBackup_1}},
    {"StartNewToolInstance",
     0,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbCancel) |
         Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2129,
     {&qvres::QVMsg_StartNewToolInstance_1, &qvres::QVMsg_StartNewToolInstance_2}},
    {"FailedToFind",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbCancel,
     nullptr,
     2130,
     {&qvres::QVMsg_FailedToFind_1, &qvres::QVMsg_FailedToFind_2}},
    {"FailedToFindIni",
     1,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbCancel,
     nullptr,
     2131,
     {&qvres::QVMsg_FailedToFindIni_1, &qvres::QVMsg_FailedToFindIni_2}},
    {"SourceIndexDifferentFromMutualIndex",
     2,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     nullptr,
     2132,
     {&qvres::QVMsg_SourceIndexDifferentFromMutualIndex_1,
      &qvres::QVMsg_SourceIndexDifferentFromMutualIndex_2,
      &qvres::QVMsg_SourceIndexDifferentFromMutualIndex_3,
      &qvres::QVMsg_SourceIndexDifferentFromMutualIndex_4,
      &qvres::QVMsg_SourceIndexDifferentFromMutualIndex_5,
      &qvres::QVMsg_SourceIndexDifferentFromMutualIndex_6}},
    {"OKToHighlightCollocateInConcordance",
     4,
     TMsgDlgType::mtConfirmation,
     Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbYes,
     &qvres::QVMsg_OKToHighlightCollocateInConcordance_Caption,
     2133,
     {&qvres::QVMsg_OKToHighlightCollocateInConcordance_1,
      &qvres::QVMsg_OKToHighlightCollocateInConcordance_2,
      &qvres::QVMsg_OKToHighlightCollocateInConcordance_3,
      &qvres::QVMsg_OKToHighlightCollocateInConcordance_4}},
    {"DataPartlyObscured",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     &qvres::QVMsg_DataPartlyObscured_Caption,
     2134,
     {&qvres::QVMsg_DataPartlyObscured_1, &qvres::QVMsg_DataPartlyObscured_2,
      &qvres::QVMsg_DataPartlyObscured_3}},
    {"ClipboardHasPictureAndText",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     &qvres::QVMsg_ClipboardHasPictureAndText_Caption,
     2135,
     {&qvres::QVMsg_ClipboardHasPictureAndText_1, &qvres::QVMsg_ClipboardHasPictureAndText_2,
      &qvres::QVMsg_ClipboardHasPictureAndText_3}},
    {"ClipboardHasPicture",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     &qvres::QVMsg_ClipboardHasPicture_Caption,
     2136,
     {&qvres::QVMsg_ClipboardHasPicture_1, &qvres::QVMsg_ClipboardHasPicture_2,
      &qvres::QVMsg_ClipboardHasPicture_3}},
    {"ClipboardHasText",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     &qvres::QVMsg_ClipboardHasText_Caption,
     2137,
     {&qvres::QVMsg_ClipboardHasText_1}},
    {"XLSXReadNotImplemented",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     TMsgDlgBtn::mbOK,
     &qvres::QVMsg_XLSXReadNotImplemented_Caption,
     2138,
     {&qvres::QVMsg_XLSXReadNotImplemented_1}},
    {"UseLayoutToMoveAnyColumns",
     0,
     TMsgDlgType::mtInformation,
     Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp),
     kNoDefaultButton,
     nullptr,
     2139,
     {&qvres::QVMsg_UseLayoutToMoveAnyColumns_1, &qvres::QVMsg_UseLayoutToMoveAnyColumns_2,
      &qvres::QVMsg_UseLayoutToMoveAnyColumns_3}},
};

}  // namespace

size_t TMessageCatalogueRow::PieceCount() const {
  size_t count = 0;
  while (count < pieces.size() && pieces[count] != nullptr) ++count;
  return count;
}

std::span<const TMessageCatalogueRow> MessageCatalogue() {
  static const bool registered = [] {
    RegisterResStringTable(kMessageTexts);
    return true;
  }();
  (void)registered;
  return kRows;
}

const TMessageCatalogueRow *FindMessageRow(std::string_view name, int argument_count) {
  for (const TMessageCatalogueRow &row : MessageCatalogue()) {
    if (row.name == name && row.argument_count == argument_count) return &row;
  }
  return nullptr;
}

// ---- Composing texts -------------------------------------------------------------------------

namespace {

std::u16string FixedDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::u16string text = platform::Utf8ToUtf16(buffer);
  for (char16_t &ch : text) {
    if (ch == u'.') ch = UserDefaultFormatSettings.DecimalSeparator;
  }
  return text;
}

std::optional<double> AsNumber(const TFormatArg &arg) {
  if (const auto *i = std::get_if<int64_t>(&arg)) return static_cast<double>(*i);
  if (const auto *d = std::get_if<double>(&arg)) return *d;
  return std::nullopt;
}

// The text for one mark, or nothing when the argument does not suit it.
std::optional<std::u16string> FormatOne(std::u16string_view mark, const TFormatArg &arg) {
  if (mark == u"%s") {
    if (const auto *s = std::get_if<std::u16string>(&arg)) return *s;
    return std::nullopt;
  }
  if (mark == u"%d") {
    if (const auto *i = std::get_if<int64_t>(&arg))
      return platform::Utf8ToUtf16(std::to_string(*i));
    return std::nullopt;
  }
  const std::optional<double> number = AsNumber(arg);
  if (!number) return std::nullopt;
  if (mark == u"%1.3f") return FixedDecimals(*number, 3);
  return platform::FormatFixedWithThousands(*number, 0, false, UserDefaultFormatSettings);
}

constexpr std::u16string_view kMarks[] = {u"%1.3f", u"%.0n", u"%0.n", u"%s", u"%d"};

}  // namespace

std::u16string FormatMessageText(std::u16string_view pattern, const std::vector<TFormatArg> &args) {
  std::u16string text;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern.substr(i, 2) == u"%%") {
      text.push_back(u'%');
      i += 2;
      continue;
    }
    bool done = false;
    for (std::u16string_view mark : kMarks) {
      if (pattern.substr(i, mark.size()) != mark) continue;
      const std::optional<std::u16string> filled =
          next < args.size() ? FormatOne(mark, args[next]) : std::nullopt;
      if (filled) {
        text += *filled;
        ++next;
        i += mark.size();
        done = true;
      }
      break;
    }
    if (!done) text.push_back(pattern[i++]);
  }
  return text;
}

std::u16string MessagePiece(const TMessageCatalogueRow &row, size_t index) {
  if (index >= row.PieceCount()) return {};
  return LoadResString(*row.pieces[index]);
}

int32_t ShowMessageRow(platform::TForm *owner, const TMessageCatalogueRow &row,
                       const std::u16string &message, int32_t timeout_seconds,
                       bool with_dont_show) {
  const std::u16string caption = row.caption ? LoadResString(*row.caption) : u"";
  const TMsgDlgBtn default_button = row.default_button.value_or(DefaultButtonFor(row.buttons));
  return FormCentredMessageDlg(owner, Global_TimedOut, caption, message, row.type, row.buttons,
                               row.help_topic, Global_HelpProc, default_button, timeout_seconds,
                               with_dont_show);
}

// ---- Message functions -----------------------------------------------------------------------

namespace {

const TMessageCatalogueRow &Row(std::string_view name, int argument_count) {
  const TMessageCatalogueRow *row = FindMessageRow(name, argument_count);
  if (row == nullptr) std::abort();  // a function without its row: a build fault
  return *row;
}

constexpr char16_t kCR = u'\r';
const std::u16string kQuote = u"\"";

// Clears the busy flag however the dialog ends.
struct BusyFlagGuard {
  BusyFlagGuard() { Global_ErrorMessageBusy = true; }
  ~BusyFlagGuard() { Global_ErrorMessageBusy = false; }
  BusyFlagGuard(const BusyFlagGuard &) = delete;
  BusyFlagGuard &operator=(const BusyFlagGuard &) = delete;
};

// Shows the row's first text filled with the arguments.
int32_t ShowSimple(platform::TForm *owner, std::string_view name, int argument_count,
                   const std::vector<TFormatArg> &args) {
  const auto &row = Row(name, argument_count);
  return ShowMessageRow(owner, row, FormatMessageText(MessagePiece(row, 0), args));
}

}  // namespace

void N_DuplicatesFound(platform::TForm *owner, float count) {
  const auto &row = Row("N_DuplicatesFound", 1);
  ShowMessageRow(owner, row, FormatMessageText(MessagePiece(row, 0), {double{count}}));
}

bool NFilesPresentOnDisk(platform::TForm *owner, float present, float total) {
  const auto &row = Row("NFilesPresentOnDisk", 2);
  std::u16string message;
  if (present <= 0) {
    message = MessagePiece(row, 0);
  } else if (present != total) {
    message = FormatMessageText(MessagePiece(row, 1), {double{present}, double{total}});
  } else {
    message = FormatMessageText(MessagePiece(row, 2), {double{present}});
  }
  return ShowMessageRow(owner, row, message) == mrOk;
}

int32_t FileHasHolesSoSkipIt(platform::TForm *owner, const std::u16string &file_name,
                             int32_t percentage, const std::u16string &context) {
  const auto &row = Row("FileHasHolesSoSkipIt", 3);
  const std::u16string message =
      file_name + kCR + MessagePiece(row, 0) + kQuote + MessagePiece(row, 1) + kQuote +
      FormatMessageText(MessagePiece(row, 2), {int64_t{percentage}}) + kCR + MessagePiece(row, 3) +
      kQuote + context + kQuote + MessagePiece(row, 4) + kCR + MessagePiece(row, 5);
  return ShowMessageRow(owner, row, message);
}

bool DoYouWantToSave(platform::TForm *owner, const std::u16string &file_name,
                     const std::bitset<kListTypeCount> &list_types) {
  std::u16string description;
  if (list_types.none()) {
    description = file_name;
  } else {
    std::u16string names;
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
  if (description.empty()) return false;
  const std::u16string question = LoadResString(qvres::QVMsg_DoYouWantToSave_Question);
  const int32_t answer =
      ShowMessageRow(owner, Row("DoYouWantToSave", 2), FormatMessageText(question, {description}));
  return answer == mrYes || Global_TimedOut;
}

bool OKToHighlightCollocateInConcordance(platform::TForm *owner, const std::u16string &text1,
                                         const std::u16string &text2, const std::u16string &text3,
                                         bool &timed_out) {
  const auto &row = Row("OKToHighlightCollocateInConcordance", 4);
  const std::u16string message =
      FormatMessageText(MessagePiece(row, 0), {text1, text2, text3}) +
      FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2), MessagePiece(row, 3)});
  WaitedFor(Global_ErrorMessageBusy, 5);
  BusyFlagGuard busy;
  return FormCentredMessageDlg(owner, timed_out, LoadResString(*row.caption), message, row.type,
                               row.buttons, row.help_topic, Global_HelpProc, *row.default_button, 5,
                               true) == mrYes;
}

void SourceTextFileNotFound(platform::TForm *owner) {
  ShowSimple(owner, "SourceTextFileNotFound", 0, {});
}

void NoPreferredLanguageButSetTo(platform::TForm *owner, const std::u16string &language) {
  ShowSimple(owner, "NoPreferredLanguageButSetTo", 1, {language});
}

void NoFontsAvailableForLanguage(platform::TForm *owner, const std::u16string &language) {
  ShowSimple(owner, "NoFontsAvailableForLanguage", 1, {language});
}

void WordlistTXTFilenameNeeded(platform::TForm *owner) {
  ShowSimple(owner, "WordlistTXTFilenameNeeded", 0, {});
}

void OutputFilenameNeeded(platform::TForm *owner) {
  ShowSimple(owner, "OutputFilenameNeeded", 0, {});
}

void ResultsAddedToNotes(platform::TForm *owner, const std::u16string &name) {
  ShowSimple(owner, "ResultsAddedToNotes", 1, {name});
}

void ResultsAreInTab(platform::TForm *owner, const std::u16string &tab_label) {
  ShowSimple(owner, "ResultsAreInTab", 1, {tab_label});
}

void SuggestYouUpdateYourVersion(platform::TForm *owner, int32_t age_in_days) {
  ShowSimple(owner, "SuggestYouUpdateYourVersion", 1, {int64_t{age_in_days}});
}

void CantCompareWithSameFile(platform::TForm *owner) {
  ShowSimple(owner, "CantCompareWithSameFile", 0, {});
}

void ConvertedTextsSavedWithConvertedExt(platform::TForm *owner, const std::u16string &extension) {
  ShowSimple(owner, "ConvertedTextsSavedWithConvertedExt", 1, {extension});
}

void TextHasCharactersNeedingDifferentFont(platform::TForm *owner,
                                           const std::u16string &sample_symbols,
                                           const std::u16string &font_name) {
  ShowSimple(owner, "TextHasCharactersNeedingDifferentFont", 2, {sample_symbols, font_name});
}

void CantMergeWithSameFile(platform::TForm *owner) {
  ShowSimple(owner, "CantMergeWithSameFile", 0, {});
}

void ProvideAFilenameOrCancel(platform::TForm *owner) {
  ShowSimple(owner, "ProvideAFilenameOrCancel", 0, {});
}

void NoFilesSelected(platform::TForm *owner) {
  ShowSimple(owner, "NoFilesSelected", 0, {});
}

void NoColumnSelected(platform::TForm *owner) {
  ShowSimple(owner, "NoColumnSelected", 0, {});
}

void NoMutualInfoData(platform::TForm *owner, int32_t minimum_frequency, float maximum_percentage,
                      const std::u16string &name) {
  ShowSimple(owner, "NoMutualInfoData", 3,
             {int64_t{minimum_frequency}, double{maximum_percentage}, name});
}

void IndexFilenameNeeded(platform::TForm *owner) {
  ShowSimple(owner, "IndexFilenameNeeded", 0, {});
}

bool FailedToCreateFileOrFolder(platform::TForm *owner, const std::u16string &path) {
  ShowSimple(owner, "FailedToCreateFileOrFolder", 1, {path});
  return true;
}

bool FailedToPrepareTextConversion(platform::TForm *owner) {
  ShowSimple(owner, "FailedToPrepareTextConversion", 0, {});
  return true;
}

bool NoReferenceCorpus(platform::TForm *owner) {
  ShowSimple(owner, "NoReferenceCorpus", 0, {});
  return true;
}

bool NoProblem(platform::TForm *owner) {
  ShowSimple(owner, "NoProblem", 0, {});
  return true;
}

bool CantFindAnyOfTheFiles(platform::TForm *owner) {
  ShowSimple(owner, "CantFindAnyOfTheFiles", 0, {});
  return true;
}

bool NModificationsMade(platform::TForm *owner, float count) {
  ShowSimple(owner, "NModificationsMade", 1, {double{count}});
  return true;
}

bool InvalidWordAndFrequency(platform::TForm *owner, const std::u16string &word,
                             int32_t frequency) {
  ShowSimple(owner, "InvalidWordAndFrequency", 2, {word, int64_t{frequency}});
  return true;
}

bool InvalidNumber(platform::TForm *owner, const std::u16string &text) {
  ShowSimple(owner, "InvalidNumber", 1, {text});
  return true;
}

bool UndefinedTimeLineBasis(platform::TForm *owner) {
  ShowSimple(owner, "UndefinedTimeLineBasis", 0, {});
  return true;
}

bool UnMatchedBracketInX(platform::TForm *owner, const std::u16string &text) {
  ShowSimple(owner, "UnMatchedBracketInX", 1, {text});
  return true;
}

bool StoppedWhenProcessingX(platform::TForm *owner, const std::u16string &item) {
  ShowSimple(owner, "StoppedWhenProcessingX", 1, {item});
  return false;
}

bool FailedToRead(platform::TForm *owner, const std::u16string &file_name) {
  ShowSimple(owner, "FailedToRead", 1, {file_name});
  return false;
}

bool FailedToRename(platform::TForm *owner, const std::u16string &old_name,
                    const std::u16string &new_name) {
  ShowSimple(owner, "FailedToRename", 2, {old_name, new_name});
  return false;
}

int32_t AskInstallerToSetUserReadWriteFolder(platform::TForm *owner, const std::u16string &folder) {
  return ShowSimple(owner, "AskInstallerToSetUserReadWriteFolder", 1, {folder});
}

int32_t TextFileStatisticsNeededForX(platform::TForm *owner, const std::u16string &name) {
  return ShowSimple(owner, "TextFileStatisticsNeededForX", 1, {name});
}

int32_t FirstChooseTexts(platform::TForm *owner) {
  return ShowSimple(owner, "FirstChooseTexts", 0, {});
}

int32_t FolderIsReadOnly(platform::TForm *owner, const std::u16string &folder) {
  return ShowSimple(owner, "FolderIsReadOnly", 1, {folder});
}

int32_t LimitOfKeywordLinksReached(platform::TForm *owner, int32_t limit) {
  return ShowSimple(owner, "LimitOfKeywordLinksReached", 1, {int64_t{limit}});
}

int32_t FileIsEmpty(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, "FileIsEmpty", 1, {file_name});
}

int32_t MenuShortcutAlreadyInUse(platform::TForm *owner, const std::u16string &shortcut,
                                 const std::u16string &command,
                                 const std::u16string &other_command) {
  return ShowSimple(owner, "MenuShortcutAlreadyInUse", 3, {shortcut, command, other_command});
}

int32_t NoPrinterInstalled(platform::TForm *owner) {
  return ShowSimple(owner, "NoPrinterInstalled", 0, {});
}

int32_t LimitOfConcordanceEntriesReached(platform::TForm *owner, int32_t limit) {
  return ShowSimple(owner, "LimitOfConcordanceEntriesReached", 1, {int64_t{limit}});
}

int32_t NoConcordanceEntriesFound(platform::TForm *owner) {
  return ShowSimple(owner, "NoConcordanceEntriesFound", 0, {});
}

int32_t NoCorruptFilesFound(platform::TForm *owner) {
  return ShowSimple(owner, "NoCorruptFilesFound", 0, {});
}

int32_t FileIsOpenPleaseCloseIt(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, "FileIsOpenPleaseCloseIt", 1, {file_name});
}

bool UseCustomSortForLanguage(platform::TForm *owner, const std::u16string &language_name) {
  return ShowSimple(owner, "UseCustomSortForLanguage", 1, {language_name}) == mrYes;
}

bool ModifySourceTextsForSet(platform::TForm *owner) {
  return ShowSimple(owner, "ModifySourceTextsForSet", 0, {}) == mrYes;
}

bool ModifySourceTextsForSearchWord(platform::TForm *owner) {
  return ShowSimple(owner, "ModifySourceTextsForSearchWord", 0, {}) == mrYes;
}

bool OKtoSaveAgainAs(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, "OKtoSaveAgainAs", 1, {file_name}) == mrYes;
}

bool OKtoOverwriteWithBackupQ(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, "OKtoOverwriteWithBackupQ", 1, {file_name}) == mrYes;
}

bool IncludeZipsToo(platform::TForm *owner) {
  return ShowSimple(owner, "IncludeZipsToo", 0, {}) == mrYes;
}

bool ChangeFontsColoursEtc(platform::TForm *owner) {
  return ShowSimple(owner, "ChangeFontsColoursEtc", 0, {}) == mrYes;
}

bool InsertBrackets(platform::TForm *owner, const std::u16string &example) {
  return ShowSimple(owner, "InsertBrackets", 1, {example}) == mrYes;
}

bool OKtoMoveFilesToSubFolders(platform::TForm *owner, const std::u16string &files_description,
                               const std::u16string &template_name) {
  return ShowSimple(owner, "OKtoMoveFilesToSubFolders", 2, {files_description, template_name}) ==
         mrOk;
}

bool ModifySourceTexts(platform::TForm *owner) {
  return ShowSimple(owner, "ModifySourceTexts", 0, {}) == mrOk;
}

bool ClosingAndRestarting(platform::TForm *owner) {
  return ShowSimple(owner, "ClosingAndRestarting", 0, {}) == mrOk;
}

bool OKToCloseNowForDownloadCheck(platform::TForm *owner) {
  return ShowSimple(owner, "OKToCloseNowForDownloadCheck", 0, {}) == mrOk;
}

bool MediaLookupTableNotFound(platform::TForm *owner) {
  return ShowSimple(owner, "MediaLookupTableNotFound", 0, {}) == mrOk;
}

bool MediaStartOfFilenameUndefined(platform::TForm *owner) {
  return ShowSimple(owner, "MediaStartOfFilenameUndefined", 0, {}) == mrOk;
}

bool TwoNumbersAndComma(platform::TForm *owner, const std::u16string &text,
                        const std::u16string &separator) {
  return ShowSimple(owner, "TwoNumbersAndComma", 2, {text, separator}) == mrOk;
}

bool OKtoDelete(platform::TForm *owner, const std::u16string &name) {
  return ShowSimple(owner, "OKtoDelete", 1, {name}) == mrOk;
}

bool OKtoCreateDir(platform::TForm *owner, const std::u16string &folder) {
  return ShowSimple(owner, "OKtoCreateDir", 1, {folder}) == mrOk;
}

bool ChooseLanguage(platform::TForm *owner) {
  return ShowSimple(owner, "ChooseLanguage", 0, {}) == mrOk;
}

bool NFilesLoaded(platform::TForm *owner, float count) {
  return ShowSimple(owner, "NFilesLoaded", 1, {double{count}}) == mrOk;
}

bool NFilesSaved(platform::TForm *owner, float count) {
  return ShowSimple(owner, "NFilesSaved", 1, {double{count}}) == mrOk;
}

int32_t OpenFileInBrowserOrNotepad(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, "OpenFileInBrowserOrNotepad", 1, {file_name});
}

int32_t ChangeLanguageFromXToY(platform::TForm *owner, const std::u16string &old_language,
                               const std::u16string &new_language) {
  return ShowSimple(owner, "ChangeLanguageFromXToY", 2, {old_language, new_language});
}

int32_t ChangeLanguageFrom(platform::TForm *owner, const std::u16string &language,
                           const std::u16string &detail) {
  return ShowSimple(owner, "ChangeLanguageFrom", 2, {language, detail});
}

int32_t JoinXtoY(platform::TForm *owner, const std::u16string &entry1,
                 const std::u16string &entry2) {
  return ShowSimple(owner, "JoinXtoY", 2, {entry1, entry2});
}

int32_t UnJoinAll(platform::TForm *owner) {
  return ShowSimple(owner, "UnJoinAll", 0, {});
}

int32_t OKtoSaveXInUnicode(platform::TForm *owner, const std::u16string &name) {
  return ShowSimple(owner, "OKtoSaveXInUnicode", 1, {name});
}

int32_t OKtoReplaceWithNewVersion(platform::TForm *owner, const std::u16string &file_name) {
  return ShowSimple(owner, "OKtoReplaceWithNewVersion", 1, {file_name});
}

int32_t OKtoReplaceWithNewVersionWithBackup(platform::TForm *owner,
                                            const std::u16string &file_name) {
  return ShowSimple(owner, "OKtoReplaceWithNewVersionWithBackup", 1, {file_name});
}

namespace {

// The row's texts, in order, joined by carriage returns.
std::u16string Lines(std::initializer_list<std::u16string> lines) {
  std::u16string text;
  for (const std::u16string &line : lines) {
    if (!text.empty()) text.push_back(kCR);
    text += line;
  }
  return text;
}

int32_t ShowText(platform::TForm *owner, std::string_view name, int argument_count,
                 const std::u16string &message, int32_t timeout_seconds = 0) {
  return ShowMessageRow(owner, Row(name, argument_count), message, timeout_seconds);
}

// "No %s found at current settings" and its kind: the row's two texts filled into one.
int32_t ShowInnerFilled(platform::TForm *owner, std::string_view name) {
  const auto &row = Row(name, 0);
  return ShowMessageRow(owner, row,
                        FormatMessageText(MessagePiece(row, 0), {MessagePiece(row, 1)}));
}

// The message of InformationMessage's dialog, with the catalogue's own help topic.
int32_t ShowAsInformation(platform::TForm *owner, std::string_view name) {
  return InformationMessage(owner, MessagePiece(Row(name, 0), 0), Row(name, 0).help_topic);
}

std::u16string Quoted(const std::u16string &text) {
  return kQuote + text + kQuote;
}

}  // namespace

void ProblemWithXOrStopPressed(platform::TForm *owner, const std::u16string &item) {
  const auto &row = Row("ProblemWithXOrStopPressed", 1);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0), {item}), MessagePiece(row, 1)}));
}

void FailedToSave(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row("FailedToSave", 1);
  ShowMessageRow(owner, row, Lines({MessagePiece(row, 0), Quoted(file_name)}));
}

void SavedOK(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row("SavedOK", 1);
  ShowMessageRow(owner, row, Lines({file_name, MessagePiece(row, 0)}), 8);
}

bool CouldntDoDetailedConsistencyOn(platform::TForm *owner,
                                    const std::vector<std::u16string> &paths) {
  const auto &row = Row("CouldntDoDetailedConsistencyOn", 1);
  std::u16string message = MessagePiece(row, 0) + kCR;
  for (const std::u16string &path : paths) {
    const size_t slash = path.find_last_of(u'/');
    message += (slash == std::u16string::npos ? path : path.substr(slash + 1)) + kCR;
  }
  message += FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2)});
  ShowMessageRow(owner, row, message);
  return true;
}

bool CantComputeKWSIfDifferentLanguages(platform::TForm *owner) {
  ShowInnerFilled(owner, "CantComputeKWSIfDifferentLanguages");
  return true;
}

bool NoChargramsFound(platform::TForm *owner) {
  ShowInnerFilled(owner, "NoChargramsFound");
  return true;
}

bool NoKeyWordLinksFound(platform::TForm *owner) {
  ShowInnerFilled(owner, "NoKeyWordLinksFound");
  return true;
}

bool NoSalientFound(platform::TForm *owner) {
  ShowInnerFilled(owner, "NoSalientFound");
  return true;
}

bool CantFindOneOfTheFiles(platform::TForm *owner, const std::u16string &file_name,
                           int32_t message_number, int32_t maximum) {
  const auto &row = Row("CantFindOneOfTheFiles", 3);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0), {file_name}),
                        FormatMessageText(MessagePiece(row, 1),
                                          {int64_t{message_number}, int64_t{maximum}})}));
  return true;
}

bool CantDeleteThisColumnOfData(platform::TForm *owner, int32_t column,
                                const std::u16string &heading) {
  ShowSimple(owner, "CantDeleteThisColumnOfData", 2, {int64_t{column}, heading});
  return true;
}

bool CantEditThisColumnOfData(platform::TForm *owner, int32_t column, const std::u16string &part) {
  const auto &row = Row("CantEditThisColumnOfData", 2);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0), {int64_t{column}}),
                        MessagePiece(row, 1) + part + MessagePiece(row, 2)}));
  return true;
}

namespace {
// Messages of the row's texts as lines, nothing filled in.
int32_t ShowLines(platform::TForm *owner, std::string_view name) {
  const auto &row = Row(name, 0);
  std::u16string message;
  for (size_t i = 0; i < row.PieceCount(); ++i) {
    if (i > 0) message.push_back(kCR);
    message += MessagePiece(row, i);
  }
  return ShowMessageRow(owner, row, message);
}
}  // namespace

bool CantMakeClustersWithoutIndex(platform::TForm *owner) {
  ShowLines(owner, "CantMakeClustersWithoutIndex");
  return true;
}

bool CantComputeMIWithoutIndex(platform::TForm *owner) {
  ShowLines(owner, "CantComputeMIWithoutIndex");
  return true;
}

bool MustSelectUnjoinEntry(platform::TForm *owner) {
  ShowLines(owner, "MustSelectUnjoinEntry");
  return true;
}

bool IsntCorvaneFile(platform::TForm *owner, const std::u16string &file_name) {
  ShowText(owner, "IsntCorvaneFile", 1,
           Lines({file_name, MessagePiece(Row("IsntCorvaneFile", 1), 0)}));
  return true;
}

bool IsntACurrentCorvaneFile(platform::TForm *owner, const std::u16string &file_name) {
  ShowText(owner, "IsntACurrentCorvaneFile", 1,
           Lines({file_name, MessagePiece(Row("IsntACurrentCorvaneFile", 1), 0)}));
  return true;
}

bool UsingTempFile(platform::TForm *owner, const std::u16string &file_name) {
  ShowText(owner, "UsingTempFile", 1,
           Lines({MessagePiece(Row("UsingTempFile", 1), 0), Quoted(file_name)}));
  return true;
}

int32_t InformationMessage(platform::TForm *owner, const std::u16string &message,
                           int32_t help_topic) {
  const auto &row = Row("InformationMessage", 2);
  return FormCentredMessageDlg(owner, Global_TimedOut, message, row.type, row.buttons, help_topic,
                               Global_HelpProc, 0, false);
}

int32_t CollocateAssociationNotComputed(platform::TForm *owner) {
  return ShowLines(owner, "CollocateAssociationNotComputed");
}

int32_t NoMatchListAction(platform::TForm *owner) {
  return ShowAsInformation(owner, "NoMatchListAction");
}

int32_t NoLemmaList(platform::TForm *owner) {
  return ShowAsInformation(owner, "NoLemmaList");
}

int32_t NoMatchList(platform::TForm *owner) {
  return ShowAsInformation(owner, "NoMatchList");
}

int32_t NoMatchTemplate(platform::TForm *owner) {
  return ShowAsInformation(owner, "NoMatchTemplate");
}

int32_t NoStopList(platform::TForm *owner) {
  return ShowAsInformation(owner, "NoStopList");
}

int32_t NotImplemented(platform::TForm *owner) {
  return ShowAsInformation(owner, "NotImplemented");
}

int32_t UnderMaintenance(platform::TForm *owner, const std::u16string &detail) {
  const auto &row = Row("UnderMaintenance", 1);
  return InformationMessage(owner, FormatMessageText(MessagePiece(row, 0), {detail}),
                            row.help_topic);
}

int32_t FailedToFindX(platform::TForm *owner, const std::u16string &name, int32_t help_topic) {
  const auto &row = Row("FailedToFindX", 2);
  return FormCentredMessageDlg(
      owner, Global_TimedOut, FormatMessageText(MessagePiece(row, 0), {name}), row.type,
      row.buttons, help_topic, Global_HelpProc, *row.default_button, 0, false);
}

bool AreYouSureYouWantTo(platform::TForm *owner, const std::u16string &action, int32_t help_topic) {
  const auto &row = Row("AreYouSureYouWantTo", 2);
  return FormCentredMessageDlg(
             owner, Global_TimedOut, FormatMessageText(MessagePiece(row, 0), {action}), row.type,
             row.buttons, help_topic, Global_HelpProc, *row.default_button, 0, false) == mrYes;
}

bool OmitUntaggedWordsQ(platform::TForm *owner) {
  const auto &row = Row("OmitUntaggedWordsQ", 0);
  return AreYouSureYouWantTo(owner, MessagePiece(row, 0), row.help_topic);
}

bool CreateFolderYesNo(platform::TForm *owner, const std::u16string &folder) {
  const auto &row = Row("CreateFolderYesNo", 1);
  return ShowMessageRow(owner, row, MessagePiece(row, 0) + folder + MessagePiece(row, 1)) == mrYes;
}

bool OKtoDeleteDir(platform::TForm *owner, const std::u16string &folder) {
  return OKtoDelete(owner, folder + MessagePiece(Row("OKtoDeleteDir", 1), 0));
}

bool CantSortOnContextWord(platform::TForm *owner) {
  return ShowLines(owner, "CantSortOnContextWord") != mrOk;
}

bool CantPlayMedia(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row("CantPlayMedia", 1);
  return ShowMessageRow(owner, row, Lines({MessagePiece(row, 0), file_name})) != mrOk;
}

int32_t ClearLogFile(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row("ClearLogFile", 1);
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0), file_name + MessagePiece(row, 1)}));
}

int32_t JoinClusters(platform::TForm *owner) {
  return ShowInnerFilled(owner, "JoinClusters");
}

int32_t FailedToFind(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row("FailedToFind", 1);
  return ShowMessageRow(owner, row,
                        file_name.empty() ? MessagePiece(row, 0)
                                          : FormatMessageText(MessagePiece(row, 1), {file_name}));
}

int32_t FailedToFindIni(platform::TForm *owner, const std::u16string &file_name) {
  const auto &row = Row("FailedToFindIni", 1);
  return ShowMessageRow(owner, row,
                        FormatMessageText(MessagePiece(row, 0),
                                          {FormatMessageText(MessagePiece(row, 1), {file_name})}));
}

void NoSightlineClustersOfSize(platform::TForm *owner, int32_t highest, int32_t smallest,
                               int32_t largest, int32_t minimum) {
  const auto &row = Row("NoSightlineClustersOfSize", 4);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(MessagePiece(row, 0),
                                          {int64_t{smallest}, int64_t{largest}, int64_t{minimum}}),
                        FormatMessageText(MessagePiece(row, 1), {int64_t{highest}})}));
}

void NoClustersOfSizeIn(platform::TForm *owner, int32_t highest, int32_t minimum,
                        const TWordClusterSettingsRec &settings, const std::u16string &name) {
  const auto &row = Row("NoClustersOfSizeIn", 4);
  ShowMessageRow(owner, row,
                 Lines({FormatMessageText(
                            MessagePiece(row, 0),
                            {int64_t{settings.cluster_size_min}, int64_t{settings.cluster_size_max},
                             int64_t{minimum}, double{settings.max_working_percent}, name}),
                        FormatMessageText(MessagePiece(row, 1), {int64_t{highest}})}));
}

void FailedToInstall(platform::TForm *owner, int32_t code, bool place_found) {
  const auto &row = Row("FailedToInstall", 2);
  ShowMessageRow(owner, row,
                 FormatMessageText(MessagePiece(row, 0),
                                   {int64_t{code}, MessagePiece(row, place_found ? 1 : 2)}));
}

bool CantCommunicateWith(platform::TForm *owner, tool_type tool) {
  const auto &row = Row("CantCommunicateWith", 1);
  ShowMessageRow(owner, row, MessagePiece(row, 0) + Tool_Name(tool));
  return true;
}

bool WrongToolForFile(platform::TForm *owner, const std::u16string &file_name, tool_type tool) {
  const auto &row = Row("WrongToolForFile", 2);
  ShowMessageRow(owner, row, Lines({file_name, MessagePiece(row, 0), Tool_Name(tool)}));
  return true;
}

int32_t CouldntSaveFileInFolder(platform::TForm *owner, const std::u16string &path) {
  const size_t slash = path.find_last_of(u'/');
  const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  const std::u16string folder = slash == std::u16string::npos ? u"" : path.substr(0, slash + 1);
  return ShowSimple(owner, "CouldntSaveFileInFolder", 1, {name, folder});
}

int32_t LimitOfKeywordEntriesReached(platform::TForm *owner, int32_t found, int32_t limit) {
  return ShowSimple(owner, "LimitOfKeywordEntriesReached", 2,
                    {static_cast<double>(found), int64_t{limit}});
}

int32_t NoWordsIn(platform::TForm *owner, const std::u16string &name) {
  const auto &row = Row("NoWordsIn", 1);
  return ShowMessageRow(
      owner, row,
      FormatMessageText(MessagePiece(row, 0),
                        {FormatMessageText(MessagePiece(row, 1), {int64_t{0}}), name}));
}

bool NoTextsChosenSoUseThese(platform::TForm *owner, const std::u16string &source, float count) {
  const auto &row = Row("NoTextsChosenSoUseThese", 2);
  return ShowMessageRow(
             owner, row,
             Lines({FormatMessageText(MessagePiece(row, 0), {0.0}),
                    FormatMessageText(MessagePiece(row, 1), {double{count}, source})})) == mrYes;
}

bool CopyIniAndOtherFilesToo(platform::TForm *owner, const std::u16string &source,
                             const std::u16string &target) {
  const auto &row = Row("CopyIniAndOtherFilesToo", 2);
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0), source, MessagePiece(row, 1) + target,
                               MessagePiece(row, 2)})) == mrYes;
}

bool ConvertMixedFormatsToUNicode(platform::TForm *owner) {
  const auto &row = Row("ConvertMixedFormatsToUNicode", 0);
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0),
                               FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2)})})) ==
         mrYes;
}

int32_t ChoosingTextFilesForOK(platform::TForm *owner, tool_type tool, bool &asked) {
  const auto &row = Row("ChoosingTextFilesForOK", 2);
  const int32_t result = ShowMessageRow(
      owner, row,
      Lines({MessagePiece(row, 0), FormatMessageText(MessagePiece(row, 1), {Tool_Name(tool)})}));
  asked = true;
  return result;
}

int32_t LimitedRoomOnDProceed(platform::TForm *owner, int64_t megabytes_free,
                              const std::u16string &drive) {
  return ShowSimple(owner, "LimitedRoomOnDProceed", 2, {megabytes_free, drive});
}

int32_t DoYouWantToOpenBatchFileToMergeLists(platform::TForm *owner) {
  const auto &row = Row("DoYouWantToOpenBatchFileToMergeLists", 0);
  return ShowMessageRow(owner, row, MessagePiece(row, 0) + MessagePiece(row, 1));
}

int32_t DoYouWantToOpenBatchFileToSeeIndividualLists(platform::TForm *owner) {
  const auto &row = Row("DoYouWantToOpenBatchFileToSeeIndividualLists", 0);
  return ShowMessageRow(owner, row, MessagePiece(row, 0) + MessagePiece(row, 1));
}

int32_t ReduceDataOK(platform::TForm *owner, float now, float after) {
  const auto &row = Row("ReduceDataOK", 2);
  return ShowMessageRow(
      owner, row,
      Lines({FormatMessageText(MessagePiece(row, 0), {double{now}, double{after}}),
             MessagePiece(row, 1)}));
}

int32_t RefCorpusAndKWMismatch(platform::TForm *owner, const std::u16string &name, float found,
                               float all) {
  return ShowSimple(owner, "RefCorpusAndKWMismatch", 3, {name, double{found}, double{all}});
}

int32_t ChangeTagOpenMarks(platform::TForm *owner, const std::u16string &name) {
  const auto &row = Row("ChangeTagOpenMarks", 1);
  return ShowMessageRow(
      owner, row, Lines({FormatMessageText(MessagePiece(row, 0), {name}), MessagePiece(row, 1)}));
}

int32_t FNameChooseNewOrBatch(platform::TForm *owner, const std::u16string &folder) {
  const auto &row = Row("FNameChooseNewOrBatch", 1);
  return ShowMessageRow(
      owner, row,
      Lines({MessagePiece(row, 0), folder, MessagePiece(row, 1), MessagePiece(row, 2)}));
}

int32_t OKtoOverwriteWithBackupQ(platform::TForm *owner, const std::u16string &file_name,
                                 int32_t number) {
  const auto &row = Row("OKtoOverwriteWithBackupQ", 2);
  return ShowMessageRow(owner, row,
                        MessagePiece(row, 0) + platform::Utf8ToUtf16(std::to_string(number)) +
                            MessagePiece(row, 1) +
                            FormatMessageText(MessagePiece(row, 2), {file_name}));
}

int32_t StartNewToolInstance(platform::TForm *owner) {
  const auto &row = Row("StartNewToolInstance", 0);
  return ShowMessageRow(owner, row,
                        MessagePiece(row, 0) + Tool_Name(current_tool_var) + MessagePiece(row, 1));
}

int32_t SourceIndexDifferentFromMutualIndex(platform::TForm *owner, const std::u16string &source,
                                            const std::u16string &default_index) {
  const auto &row = Row("SourceIndexDifferentFromMutualIndex", 2);
  return ShowMessageRow(owner, row,
                        Lines({MessagePiece(row, 0) + source + MessagePiece(row, 1),
                               MessagePiece(row, 2) + default_index + MessagePiece(row, 3),
                               MessagePiece(row, 4), source, MessagePiece(row, 5)}));
}

namespace {

// A self-closing note: waits up to `busy_wait` seconds while another note is up, then shows the
// row's dialog with its caption, a timeout and the don't-show box.
int32_t ShowNote(platform::TForm *owner, std::string_view name, const std::u16string &message,
                 int32_t timeout_seconds, int32_t busy_wait) {
  const auto &row = Row(name, 0);
  if (busy_wait <= 0) return ShowMessageRow(owner, row, message, timeout_seconds, true);
  WaitedFor(Global_ErrorMessageBusy, busy_wait);
  BusyFlagGuard busy;
  return ShowMessageRow(owner, row, message, timeout_seconds, true);
}

// The row's texts with the second one between double quotes: the clipboard notes.
std::u16string WithQuotedMiddle(std::string_view name) {
  const auto &row = Row(name, 0);
  return MessagePiece(row, 0) + Quoted(MessagePiece(row, 1)) + MessagePiece(row, 2);
}

}  // namespace

void DataPartlyObscured(platform::TForm *owner) {
  const auto &row = Row("DataPartlyObscured", 0);
  ShowNote(owner, "DataPartlyObscured",
           MessagePiece(row, 0) + FormatMessageText(MessagePiece(row, 1), {MessagePiece(row, 2)}),
           10, 10);
}

void ClipboardHasPictureAndText(platform::TForm *owner) {
  ShowNote(owner, "ClipboardHasPictureAndText", WithQuotedMiddle("ClipboardHasPictureAndText"), 10,
           10);
}

void ClipboardHasPicture(platform::TForm *owner) {
  ShowNote(owner, "ClipboardHasPicture", WithQuotedMiddle("ClipboardHasPicture"), 10, 10);
}

void ClipboardHasText(platform::TForm *owner) {
  ShowNote(owner, "ClipboardHasText", MessagePiece(Row("ClipboardHasText", 0), 0), 10, 10);
}

int32_t XLSXReadNotImplemented(platform::TForm *owner) {
  return ShowNote(owner, "XLSXReadNotImplemented",
                  MessagePiece(Row("XLSXReadNotImplemented", 0), 0), 10, 10);
}

bool UseLayoutToMoveAnyColumns(platform::TForm *owner) {
  const auto &row = Row("UseLayoutToMoveAnyColumns", 0);
  ShowNote(owner, "UseLayoutToMoveAnyColumns",
           FormatMessageText(MessagePiece(row, 0), {MessagePiece(row, 1), MessagePiece(row, 2)}),
           10, 0);
  return true;
}
