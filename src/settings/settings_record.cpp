/*
 * Holds the run's single settings record and gives each fixed window size its scale.
 */
#include "settings/settings_record.h"

SettingsRecord Settings;

float WindowScaleOf(int windowSize) {
  switch (windowSize) {
    case WindowScaleFull: return 1.0f;
    case WindowScaleMedium: return 0.78125f;
    case WindowScaleSmall: return 0.625f;
    default: return 0.0f;
  }
}
