#pragma once
// Absolute differences against reference data, summarised as the accuracy tests print
// them: median, 95th percentile and maximum.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

struct TSpread {
  std::vector<double> v;
  void Add(double d) { v.push_back(std::fabs(d)); }
  double Quantile(double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
  }
  std::string Text(const char* unit) {
    std::ostringstream s;
    s << "median " << Quantile(0.5) << ", 95% " << Quantile(0.95) << ", max " << Quantile(1.0)
      << " " << unit << " (" << v.size() << ")";
    return s.str();
  }
};

}  // namespace qv::test
