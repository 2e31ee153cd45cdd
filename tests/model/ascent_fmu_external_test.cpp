/* Tests of the AscentPilot resource hook, which always ends the simulation. */
#include <gtest/gtest.h>

#include <string>

#include "simulation/model_interface.h"
#include "simulation/simulation_error_codes.h"
#include "support/std_capture.h"

namespace {

const std::string kNoResolver =
    "Unexpected use of Modelica.Utilities.Files.loadResource; no implementation has been generated "
    "due to failure to detect its use at build time.";

TEST(ModelResources, ResolvingAUriEndsTheSimulation) {
  StdCapture capture;
  try {
    resolveModelicaURIDomain("modelica://AscentPilot/data.txt");
    // ADD_FAILURE records the failure but neither throws nor returns, so the stderr check below
    // still runs.
    ADD_FAILURE() << "returned";
  } catch (const TerminateSimulationException& e) {
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_INTERNAL_ERROR);
    EXPECT_EQ(e.getMessage(), kNoResolver);
  }
  EXPECT_EQ(capture.err(), "[ERROR]: " + kNoResolver);
}

}  // namespace
