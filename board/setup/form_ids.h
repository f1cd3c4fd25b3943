// The numbers that the board's menus share with its running code and with the setup driver.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The setup driver knows many of these: which are tabs, and which it leaves out of the change review.
enum FormId : UINT16 {
  kFormRoot = 10001,
  kFormFavorites = 10003,
  kFormMain = 10004,
  kFormNeverShown = 10005,
  kFormTuning = 10009,
  kFormAdvanced = 10010,
  kFormMonitor = 10013,
  kFormBoot = 10015,
  kFormTools = 10017,
  kFormExit = 10018,
  kFormDriveSecurity = 10022,
  kFormSecurity = 10025,
  kFormDriverHealth = 10027,
  kFormControllerHealth = 10028,
  kFormProcessor = 10030,
  kFormOnboardDevices = 10031,
  kFormUsb = 10032,
  kFormPower = 10033,
  kFormNetworkStack = 10034,
  kFormStorage = 10038,
  kFormLegacyOrder = 10039,
  kFormFans = 10040,  // followed by one form for each fan
  kFormCompatibility = 10050,
  kFormSecureBoot = 10051,
  kFormMemoryModules = 10075,
  kFormBootConfiguration = 10082,
  kFormMemoryTimings = 10394,
  kFormPowerLimits = 10395,
};

// The questions that call back. A monitor reading's question and its text both have the sensor's code for their id.
enum QuestionId : UINT16 {
  kQuestionSetupOpened = 1,
  kQuestionMemoryProfile,
  kQuestionMemoryVoltage,
  kQuestionOverclockProfile,
};

// The texts that the running board fills in or shows.
enum StringId : UINT16 {
  kTextCpuSpeed = 10,
  kTextMemorySpeed,
  kTextVoltageRefusedTitle,
  kTextVoltageRefused,
  kTextPostSummary,
  kTextNotAvailable,  // what a text that holds a reading says when there is none
};

}  // namespace board
