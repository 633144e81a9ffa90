/*
 * Runs the content check on standard output and returns its exit status.
 */
#include "ContentSummary.h"

#include <iostream>

int main()
{
    return sk::checkContent(std::cout);
}
