// The text builds on nothing of ours; the include is written with blanks around its parts.
  #  include  "windows/secondary/help.h"
