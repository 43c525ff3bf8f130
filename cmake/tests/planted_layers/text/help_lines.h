// The text builds on nothing of ours; the include is written with blanks around its parts.
  #  include  "ui/secondary/help.h"
