#include "data/stage_record.h"

StageRecordLayout StageRecord;
