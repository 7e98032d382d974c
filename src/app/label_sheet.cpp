#include "app/label_sheet.h"

// The rows are defined before the group name so that exit destroys the group
// name first and the rows after it.
String sideRows[kRowsPerSide * kSideCount];
String groupName(kNoGroup);
std::int16_t rowCount = 0;
