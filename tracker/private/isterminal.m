function yes = isterminal()
% Whether standard output is a terminal (asks the shell, whose standard
% output is this program's).
yes = false;
if isunix()
  yes = system('test -t 1') == 0;
end
end
