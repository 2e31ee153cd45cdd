/* Marks the few symbols that ascent_fmu.so exports; everything else is hidden. */
#ifndef ASCENT_EXPORT_H
#define ASCENT_EXPORT_H

#define ASCENT_EXPORT __attribute__((visibility("default")))

#endif
