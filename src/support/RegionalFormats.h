#pragma once

// Sets the module-wide date and number formats (dd-mm-yy dates, "," decimals, "."
// thousands, "€"); every later conversion between text and numbers or dates uses them.
// Formats not set here keep what the system gave the module.
void ApplyRegionalFormats();
