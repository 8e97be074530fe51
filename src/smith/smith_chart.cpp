#include "smith/smith_chart.h"

#include "model/global_variables.h"

namespace SMITH_CHART_CLASS {

void INITIALIZE_SMITH_CHART() {
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 2;
  GRID_DENSITY = 2;
}

}  // namespace SMITH_CHART_CLASS
