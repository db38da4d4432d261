#pragma once

enum class DataSetState { Inactive, Browse, Edit, Insert, SetKey, CalcFields };

// What a table does after its post-error handler: raise the error again, end silently, or
// try the store once more.
enum class DataAction { Fail, Abort, Retry };
