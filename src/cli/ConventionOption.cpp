/*
 * Turns --convention and the command's altitude-mode option into one TAltitudeMode for the rise
 * and set commands, and writes the help text of --convention. RiseSetAltitudeMode reads
 * --convention first, because the almanac choice rules out the mode option.
 */
#include "cli/ConventionOption.h"

#include "cli/ChoiceOption.h"

namespace qv::cli {

std::string ConventionHelp(std::size_t column) {
  const std::string indent(column, ' ');
  std::string text = "  --convention C";
  // Pads the option name out to `column`, or starts the description on the next line at the indent
  // when the name already reaches that column; the name is 16 characters, so column 20 pads it
  // with 4 spaces.
  text += text.size() < column ? std::string(column - text.size(), ' ') : "\n" + indent;
  return text + "program (default): the centre of the Sun and the Moon 15' below\n" +
         indent + "the horizon with the refraction of the weather, by the mode;\n" +
         indent + "almanac: as the almanacs reckon, the upper limb with the true\n" +
         indent + "semidiameter 34' below a level horizon, whatever the weather and\n" +
         indent + "the height (the height moves the Moon's parallax only; a sea\n" +
         indent + "horizon is --convention program with the dip mode)\n";
}

TAltitudeMode RiseSetAltitudeMode(const ArgParser& p, const std::string& modeOption) {
  const bool almanac = Choice<bool>(p, "convention", false, {{"program", false}, {"almanac", true}});
  if (almanac) {
    if (p.Has(modeOption))
      throw CliError("--" + modeOption + " needs --convention program (the almanac convention has its own horizon)");
    return amAlmanac;
  }
  return Choice<TAltitudeMode>(p, modeOption, amHorizon,
                               {{"horizon", amHorizon}, {"dip", amHorizonDip}, {"critical", amCriticalAlt}});
}

}  // namespace qv::cli
