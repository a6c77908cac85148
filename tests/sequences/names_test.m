% foldername and shellquote, the helpers the readers share with the
% dataset runner.

%!test
%! cases = {
%!   'data/Basketball',    'Basketball'
%!   'data/Basketball/',   'Basketball'
%!   'data/Basketball//',  'Basketball'
%!   'clips/cup.v2',       'cup.v2'
%!   'cup',                'cup'
%!   'a b/it''s here/',    'it''s here'
%! };
%! for k = 1:size(cases, 1)
%!   assert(foldername(cases{k, 1}), cases{k, 2}, cases{k, 1});
%! end

%!test
%! % Each text reaches a program as the one argument it was.
%! if ispc()
%!   return;
%! end
%! for text = {'plain', 'two words', 'it''s', '''', '$HOME `date` "q" \ *', ''}
%!   [status, out] = system(['printf %s ' shellquote(text{1})]);
%!   assert(status, 0);
%!   assert(out, text{1});
%! end
