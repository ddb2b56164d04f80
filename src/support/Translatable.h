#pragma once
// Marks an English text of the Qt-free cores for the translation files. The macro leaves the
// text as it is; the user interface translates it when it shows it, under `context`:
//   "Messages"  formats of TUserMessage (error boxes, status texts), translated with their
//               placeholders ("%s", "%d") and then filled in;
//   "Captions"  texts the cores put into a shown tree or hand out whole (category names, the
//               captions of the session's own entries, the export wizard's step texts);
//   "TExport"   texts the writers put into exported documents in the interface language (the
//               HTML page's buttons and notice, the Word document's notice) and their progress
//               and failure texts, translated through the writer's Translate option.
// The translation step (the target ostero_update_translations) knows this macro by name, as it
// knows Qt's QT_TRANSLATE_NOOP: a text written without it stays English.
#define OSTERO_TR_NOOP(context, text) text
