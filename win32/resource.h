// Resource identifiers shared by quorbel.rc and the code.
#pragma once

#define IDI_QUORBEL 1
