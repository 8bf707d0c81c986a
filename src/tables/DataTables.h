#pragma once
// Chief header of the table data model: values, columns and the table of columns.
#include "tables/DataItem.h"
#include "tables/DataSeries.h"
#include "tables/DataTable.h"
#include "tables/Quantities.h"
#include "tables/SimpleDataSeries.h"
