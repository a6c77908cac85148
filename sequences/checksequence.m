function seq = checksequence(source)
%CHECKSEQUENCE The sequence struct of frames or of a struct: SEQ = CHECKSEQUENCE(SOURCE).
% The sequence struct of source: a sequence struct (see NEWSEQUENCE) is
% checked for the fields the tracker reads and completed with the
% defaults of the others; a rows x cols x 3 x K array of frames becomes a
% sequence of them. Float frames whose values all lie within 0 to 1 (as
% IM2DOUBLE gives) are scaled to 0 to 255.
%
% See also NEWSEQUENCE, FRAMEIMAGE, COLOURTRACK.
if isstruct(source)
  required = {'count', 'size', 'read', 'box'};
  missing = required(~isfield(source, required));
  if ~isscalar(source)
    error('colourpf:sequence', 'The sequence must be one struct, not an array of them');
  end
  if ~isempty(missing)
    error('colourpf:sequence', ['The sequence struct lacks %s: a sequence has the fields ' ...
          'count, size, read and box (see opensequence)'], strjoin(missing, ', '));
  end
  count = source.count;
  if ~isnumeric(count) || ~isscalar(count) || ~(count >= 1) || count ~= round(count)
    error('colourpf:sequence', 'The sequence''s count must be a whole number of at least 1');
  end
  if ~isnumeric(source.size) || numel(source.size) ~= 2 || any(source.size < 1)
    error('colourpf:sequence', 'The sequence''s size must be [rows cols]');
  end
  if ~isa(source.read, 'function_handle')
    error('colourpf:sequence', 'The sequence''s read must be a function of the frame number');
  end
  seq = newsequence('frames', count, source.size, source.read);
  for name = fieldnames(source)'
    seq.(name{1}) = source.(name{1});
  end
  return;
end
if ~(isnumeric(source) || islogical(source)) || ndims(source) > 4 || size(source, 3) ~= 3 || isempty(source)
  error('colourpf:track', 'The frames must be a sequence struct or a rows x cols x 3 x K array');
end
read = @(k) frameimage(source(:, :, :, k));
if isfloat(source) && max(source(:)) <= 1
  read = @(k) 255 * frameimage(source(:, :, :, k));
end
seq = newsequence('frames', size(source, 4), [size(source, 1) size(source, 2)], read);
end
