// The run commands' drivers: the shared prologue assembles once more into a
// new machine, and without errors the run's tail takes over.
#include "assembler/pipeline/game.h"

#include "assembler/pipeline/game_run_tails.h"

int Game::FightAutoStep()
{
    const int result = AssemblePrologue(false);
    if (result != kAssembled)
        return result;
    return AutoStepRunTail(DriverEnglishFlag != 0);
}

int Game::FightFast()
{
    const int result = AssemblePrologue(true);
    if (result != kAssembled)
        return result;
    return FastRunTail(1);
}

int Game::FightRiskyRun()
{
    const int result = AssemblePrologue(true);
    if (result != kAssembled)
        return result;
    return FastRunTail(2);
}
