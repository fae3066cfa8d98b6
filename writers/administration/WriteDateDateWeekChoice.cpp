/*
 * Offers the choice to the date writer and then to the week writer. The tests are independent, so
 * a date comes before a week.
 */
#include "writers/administration/WriteDateDateWeekChoice.h"

#include "writers/administration/ChoiceAlternative.h"
#include "writers/administration/VDateWeekWriter.h"
#include "writers/administration/VDateWriter.h"

namespace NRoMDX30Writer {

void WriteDateDateWeekChoice(const NMDX40::IDateDateWeekChoice& choice)
{
    WriteChoiceAlternative<NMDX40::VDate>(choice.IsDate(), choice, VDateWriter());
    WriteChoiceAlternative<NMDX40::VDateWeek>(choice.IsDateWeek(), choice, VDateWeekWriter());
}

} // namespace NRoMDX30Writer
