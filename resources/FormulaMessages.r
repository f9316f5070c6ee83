# 'STR#' 2093: messages of the formula engine. A "%d" receives the status code, a "%s" the name of the
# function that failed; no other holes.
resource 'STR#' 2093 "Formula messages" purgeable {
    "The formula could not be computed (error %d)."              # 1
    "The formula is damaged and cannot be read (error %d)."      # 2
    ""                                                            # 3
    "The formula refers to a sheet or column that does not exist." # 4
    ""                                                            # 5
    "There is no formula for this column."                       # 6
    "The formula is nested too deeply."                          # 7
    "A ']' is missing after the subscript."                     # 8
    "'#' must be followed by a constant name."                 # 9
    "A ')' is missing."                                         # 10
    "A name is not a column, function or known name."            # 11
    "There is text after the end of the formula."                # 12
    "A function is not written correctly."                       # 13
    "A function's parameters are not written correctly."         # 14
    "The sheet reference is not correct: unknown sheet, or a bad column." # 15
    "'@' must be followed by a date or time in quotes."        # 16
    "This name is already defined."                              # 17
    "A name must be shorter than 64 characters."                 # 18
    "A definition must begin with a name."                       # 19
    "A definition must be followed by the list separator or the end." # 20
    ""                                                            # 21
    "There are too many parameters or names (at most 20 parameters in a definition, 255 in a formula)." # 22
    "The function %s needs a column, not a single number."      # 23
    "The function %s has the wrong number of parameters."        # 24
    "The window of the moving average is not valid." # 25
    "A parameter of %s holds no number, or its bounds do not rise." # 26
    "A fill cannot have more than 32,000 rows."                  # 27
    "A parameter received a value that holds no number."         # 28
    "The subscript is missing, negative or past the end of the column." # 29
    "The fill step cannot be zero."                              # 30
    "The fill unit must be a unit of time."                      # 31
    "The median cannot be computed for more than 32,767 values." # 32
    "A '=' is missing after the name."                          # 33
    "The user function failed."                                  # 34
    "The user function took too long and was stopped."           # 35
    "A number, column, function or '(' is expected here."      # 36
}

# 'STR#' 2200: the replies of a user function's events ('QVUF') that cannot be answered, by failure.
resource 'STR#' 2200 "User function replies" purgeable {
    "No user function is running."                                        # 1
    "There is no parameter of that number."                               # 2
    "The parameter or the result could not be read or stored."            # 3
    "There is no row of that number in the parameter."                    # 4
}
